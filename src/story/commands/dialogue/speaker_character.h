#pragma once

#include "story/classic/stage/character.h"

namespace quillmere::engine {
class Masking;
}

namespace quillmere::commands {

/// The round portrait of a speaker: a figure behind a mask, on a disc that takes its mood's colour.
class SpeakerCharacter final : public classic::Character {
public:
    static void Describe(engine::Schema<SpeakerCharacter>& s);

    void MaskImageSetting();
    /// Character 0 hides the portrait.
    void SetMaskCharacter(int character, std::string partInfo, bool masked,
                          bool activeCombinedTexture, OnDone callbackOrNull = {});
    bool isMasked() const;
    void SetMasked(bool masked);
    engine::Rect drawRect() const override;

    /// After a delay, sends a glint round the ring again and again.
    void GlossBackground(float startAngle, float endAngle);
    engine::Task<> ColorLerp(engine::Color color);

    engine::Ref<engine::Image> mColorImg;

private:
    void OnCreate() override;
    engine::Task<> Gloss(float startAngle, float endAngle);

    engine::Ref<engine::Image> mMaskImg;
    engine::Ref<engine::Image> mCircleOuterImg;
    engine::Ref<engine::Image> mCircleEffectImg;
    engine::Ref<engine::Masking> mCircleMask;
    float mColorLerpTime = 0.35f;
    float mGlossDelay = 2;
    float mGlossInterval = 3;
    float mGlossDuration = 1;
    engine::Color mGlossColor;
    std::shared_ptr<engine::Material> mGlossMaterial;
    engine::TaskHandle glossSequence;
    /// The mask has been set on purpose, which its creation must not undo.
    bool mMaskChosen = false;
};

}  // namespace quillmere::commands
