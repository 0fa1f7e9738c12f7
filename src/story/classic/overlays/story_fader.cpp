/*
 * Covers and uncovers the stage by fading one image; activeFader stays set until a fade-out
 * completes, so a FadeIn requested before that returns at once and keeps the present colour.
 */
#include "story/classic/overlays/story_fader.h"

#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"

namespace quillmere::classic {

using namespace engine;

QM_COMPONENT(StoryFader);

void StoryFader::Describe(Schema<StoryFader>& s) {
    QM_FIELD(mFader);
    QM_FIELD(mFadeInType);
    QM_FIELD(mFadeOutType);
}

void StoryFader::OnCreate() {
    if (!mFader) mFader = GetObject().GetOrAddComponent<Image>();
    mFader->SetColor(Color::Clear());
    mFader->SetEnabled(true);
    // Set although the image is clear, so a FadeOut has to complete before the first FadeIn takes
    // effect.
    activeFader = true;
}

Task<> StoryFader::FadeIn(Color color, float time) {
    if (activeFader) co_return;
    activeFader = true;
    KillTweens(mFader);
    mFader->SetColor(color.WithAlpha(0));
    mFader->SetEnabled(true);
    co_await TweenFade(mFader, 1, time).SetEase(mFadeInType);
}

Task<> StoryFader::FadeOut(float time) {
    mFader->SetEnabled(true);
    KillTweens(mFader);
    co_await TweenFade(mFader, 0, time).SetEase(mFadeOutType).OnComplete(Guard([this] {
        mFader->SetEnabled(false);
        activeFader = false;
    }));
}

}  // namespace quillmere::classic
