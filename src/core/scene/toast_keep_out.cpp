/*
 * Keeps the list of enabled markers that the toast's placement reads: enabling adds one, disabling
 * removes it, and a read first drops the references to boxes that are gone.
 */
#include "core/scene/toast_keep_out.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

engine::WorldLocal<std::vector<engine::Ref<ToastKeepOut>>> sShown;

}  // namespace

QM_COMPONENT(ToastKeepOut);

void ToastKeepOut::Describe(engine::Schema<ToastKeepOut>&) {}

std::vector<engine::Ref<ToastKeepOut>> ToastKeepOut::Shown() {
    std::erase_if(*sShown, [](const engine::Ref<ToastKeepOut>& box) { return !box; });
    // Returned as a copy, so a caller's loop is not upset when boxes come and go.
    return *sShown;
}

void ToastKeepOut::OnEnable() {
    sShown->emplace_back(this);
}

void ToastKeepOut::OnDisable() {
    std::erase(*sShown, engine::Ref<ToastKeepOut>(this));
}

}  // namespace quillmere::core
