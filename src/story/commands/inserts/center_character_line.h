#pragma once

#include <functional>
#include <memory>

#include "engine/anim/ease.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class Image;
class Material;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Character;
}

namespace quillmere::commands {

/// Row A010: one character alone in the middle of the screen, over a blurred stage that may zoom
/// in with it. Rows of the same code and character that follow only change the look or the zoom.
class CenterCharacterLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<CenterCharacterLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    /// Starts the zoom and the blur of the stage, and returns.
    void zoomBackground(bool isZoomIn, std::function<void(bool)> callbackOrNull);

    int CurrentCharacter() const { return mCurrentCharacterIdx; }
    float BlurScale() const;
    engine::Ref<classic::Character> Figure() const { return mCharacter; }

    static constexpr int kNone = 999;
    static constexpr float kBlurScaled = 2.0f;
    static constexpr float kBlurNonScaled = 1.2f;

private:
    engine::Ref<engine::Animation> mAnimaiton;
    engine::Ref<classic::Character> mCharacter;
    int mCurrentCharacterIdx = kNone;
    engine::Ref<engine::Object> mBackground;
    engine::Ease mScaleEaseType = engine::Ease::OutSine;
    float mScaleAnimationTime = 0.5f;
    float mScaleSize = 1.3f;
    float mBackgroundScaleSize = 1.15f;
    engine::Ref<engine::Image> mBlur;
};

}  // namespace quillmere::commands
