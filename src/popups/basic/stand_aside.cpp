/*
 * Fades a canvas group to 0 when another layer opens over it and leaves a task on the owner that
 * fades it back to 1 once that layer has been answered.
 */
#include "popups/basic/stand_aside.h"

#include "core/scene/ui_layer.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/object.h"

namespace quillmere::popups {

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.15f;

Task<> ComeBack(Ref<CanvasGroup> frame, Task<core::PopupRespond> closed) {
    co_await std::move(closed);
    if (frame) TweenFade(frame, 1, kFadeSeconds).SetEase(Ease::OutCubic).SetUnscaled();
}

}  // namespace

void StandAside(Component& below, const Ref<core::UILayer>& above) {
    const Ref<Object> panel = below.GetObject().Find("Panel");
    StandAside(below, panel ? panel->GetComponent<CanvasGroup>() : nullptr, above);
}

void StandAside(Component& owner, const Ref<CanvasGroup>& frame, const Ref<core::UILayer>& above) {
    // Without a layer to wait for, nothing may fade: no answer would ever bring the frame back.
    if (!above || !frame) return;
    TweenFade(frame, 0, kFadeSeconds).SetEase(Ease::OutCubic).SetUnscaled();
    owner.StartTask(ComeBack(frame, above->Answered()));
}

}  // namespace quillmere::popups
