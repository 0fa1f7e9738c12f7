/*
 * Shows a speaker's figure either through a round mask with a ring and a coloured disc, or
 * unmasked over the full screenshot area. SetMaskCharacter settles the mask first and then hands
 * drawRect() to the base class, whose result depends on that mask. MaskImageSetting clones the
 * ring's material, which the glint code writes to, so it has to run before GlossBackground. The
 * glint runs as a task held in glossSequence, while ColorLerp fades the disc independently of it.
 */
#include "story/commands/dialogue/speaker_character.h"

#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/mask.h"
#include "engine/gfx/glint.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "story/classic/stage/screen_shot.h"
#include "story/commands/skin.h"

namespace quillmere::commands {

using namespace engine;

QM_COMPONENT(SpeakerCharacter);

void SpeakerCharacter::Describe(Schema<SpeakerCharacter>& s) {
    s.Base<Character>();
    QM_FIELD(mMaskImg);
    QM_FIELD(mCircleOuterImg);
    QM_FIELD(mCircleEffectImg);
    QM_FIELD(mColorImg);
    QM_FIELD(mCircleMask);
    QM_FIELD(mColorLerpTime);
    QM_FIELD(mGlossDelay);
    QM_FIELD(mGlossInterval);
    QM_FIELD(mGlossDuration);
    QM_FIELD(mGlossColor);
}

void SpeakerCharacter::OnCreate() {
    Character::OnCreate();
    if (!mMaskChosen) SetMasked(false);
}

void SpeakerCharacter::MaskImageSetting() {
    Skin(mCircleEffectImg, "c_box_base");
    Skin(mCircleOuterImg, "c_box_base");
    Skin(mMaskImg, "c_box1_mask");
    Skin(mColorImg, "c_box_color");
    mGlossMaterial = mCircleEffectImg->GetMaterial()->Clone();
    mCircleEffectImg->SetMaterial(mGlossMaterial);
    // The glints light the ring alone, and only where they lie: a frame of the sweep draws only
    // where they were and where they are.
    mCircleEffectImg->SetValuesShowOnPicture(true, GlintLights);
}

// For character 0 nothing is loaded, so the callback is told true at once and a caller waiting on
// it is not left hanging.
void SpeakerCharacter::SetMaskCharacter(int character, std::string partInfo, bool masked,
                                        bool activeCombinedTexture, OnDone callbackOrNull) {
    SetActive(character != 0);
    if (character != 0) {
        // Has to come before drawRect() is evaluated below, because isMasked() decides which
        // rectangle the new figure is drawn for.
        SetMasked(masked);
        NewCharacter(character, std::move(partInfo), drawRect(), Vec2(0), 1, activeCombinedTexture,
                     std::move(callbackOrNull));
    } else if (callbackOrNull) {
        callbackOrNull(true);
    }
    SetId(character);
}

bool SpeakerCharacter::isMasked() const {
    return mCircleMask->IsEnabled();
}

void SpeakerCharacter::SetMasked(bool masked) {
    mMaskChosen = true;
    for (const Ref<Image>& image : {mCircleEffectImg, mCircleOuterImg, mColorImg, mMaskImg}) {
        image->SetEnabled(masked);
    }
    mCircleMask->SetEnabled(masked);
}

Rect SpeakerCharacter::drawRect() const {
    if (!isMasked())
        return Rect::FromCorners(Vec2(0), classic::ScreenShot::Instance().mScreenShotSize);
    // The figure is a child of the mask. Working in the mask's own space keeps this right while the
    // portrait is scaled to nothing.
    const Transform& figure = mRectTransform->GetTransform();
    // The mask's rectangle expressed in the figure's local space, the same space as the canvas
    // below.
    const Rect covered =
        figure.LocalToParent().Inverse().Bounds(mMaskImg->GetTransform().GetRect());
    const Rect canvas = figure.GetRect();
    // Turns the position into an offset from the canvas's top left corner, with y counted
    // downwards. With canvas.x -500 and covered.x -120, x is 380; with tops at 800 and 650, y is
    // 150. The position is rounded to whole units, the size is not.
    return {std::nearbyint(covered.x - canvas.x), std::nearbyint(canvas.Max().y - covered.Max().y),
            covered.width, covered.height};
}

// Gloss does not await its fade-in, so stopping the task is followed by killing the ring's tweens.
// On an inactive portrait this only resets the material, and no glint starts until the next call.
void SpeakerCharacter::GlossBackground(float startAngle, float endAngle) {
    glossSequence.Stop();
    KillTweens(mCircleEffectImg);
    mGlossMaterial->SetColor("_Color", Color::Clear());
    mGlossMaterial->SetFloat("_Angle", startAngle);
    if (IsActive()) glossSequence = StartTask(Gloss(startAngle, endAngle));
}

Task<> SpeakerCharacter::Gloss(float startAngle, float endAngle) {
    constexpr float kFade = 0.25f;
    const Image& ring = *mCircleEffectImg;
    co_await Seconds(mGlossDelay);
    while (true) {
        mGlossMaterial->SetFloat("_Angle", startAngle);
        // Not awaited, so the glint brightens while the sweep below is already moving. With the
        // default times a round lasts 1 + 0.25 + 3 = 4.25 seconds.
        TweenMaterialColor(ring, mGlossMaterial, "_Color", mGlossColor, kFade);
        co_await TweenMaterialFloat(ring, mGlossMaterial, "_Angle", endAngle, mGlossDuration)
            .SetEase(Ease::Linear);
        co_await TweenMaterialColor(ring, mGlossMaterial, "_Color", mGlossColor.WithAlpha(0),
                                    kFade);
        co_await Seconds(mGlossInterval);
    }
}

Task<> SpeakerCharacter::ColorLerp(Color color) {
    // Comes before the comparison: a running fade may be passing through the wanted colour at this
    // moment and would otherwise carry on past it.
    KillTweens(mColorImg);
    if (mColorImg->GetColor() == color) co_return;
    co_await TweenColor(mColorImg, color, mColorLerpTime).SetEase(Ease::Linear);
}

}  // namespace quillmere::commands
