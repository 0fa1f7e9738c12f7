/*
 * Fades an image over the stage in to white, grey or black and out again. FadeIn keeps the
 * duration for FadeOut, so the two run as a pair, in that order.
 */
#include "story/action/stage/fade_mask.h"

#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"

namespace quillmere::action {
namespace {

float BrightnessOf(FadeType type) {
    if (type == FadeType::WHITE_FADE_INOUT) return 1;
    return type == FadeType::GRAY_FADE_INOUT ? 0.5f : 0;
}

}  // namespace

QM_COMPONENT(FadeMask);

void FadeMask::Describe(engine::Schema<FadeMask>& s) {
    QM_FIELD(mFadeMask);
}

engine::Task<> FadeMask::FadeIn(FadeType type, float duration) {
    mCurDuration = duration;
    const float brightness = BrightnessOf(type);
    mFadeMask->SetColor({brightness, brightness, brightness, 0});
    SetMaskOn(true);
    co_await engine::TweenFade(mFadeMask, 1, duration / 2);
}

engine::Task<> FadeMask::FadeOut() {
    co_await engine::TweenFade(mFadeMask, 0, mCurDuration / 2);
    // Switched off only after the fade, so touches stay blocked until the stage is fully visible.
    SetMaskOn(false);
}

void FadeMask::SetMaskOn(bool on) {
    mFadeMask->SetRaycastTarget(on);
    mFadeMask->SetEnabled(on);
}

}  // namespace quillmere::action
