/*
 * Holds the installed layer and hands out shared ownership, so a layer someone still holds
 * outlives its replacement by Install.
 */
#include "platform/native_layer.h"

#include "engine/scene/world.h"

namespace quillmere::platform {
namespace {

engine::WorldLocal<std::shared_ptr<NativeLayer>> sInstalled;

}  // namespace

void NativeLayer::Install(std::shared_ptr<NativeLayer> layer) {
    sInstalled = std::move(layer);
}

std::shared_ptr<NativeLayer> NativeLayer::Current() {
    return *sInstalled;
}

}  // namespace quillmere::platform
