#pragma once

#include <array>
#include <memory>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Image;
class Material;
class Sprite;
}  // namespace quillmere::engine
namespace quillmere::classic {
class UlvoTwirl;
}

namespace quillmere::commands {

/// Focus lines over the screen: two drawings that take turns until the command is ended. No row
/// asks for it; when started it waits for the delays of its row's "ETC_003" items.
class ConcentratedLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<ConcentratedLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

private:
    engine::Task<> SpriteAnimation();

    engine::Ref<engine::Image> mLineImg;
    std::array<std::shared_ptr<engine::Sprite>, 2> mSprites;
    engine::TaskHandle mCoroutine;
    float mAnimationTime = 0.1f;
};

/// Row E001: the eyes open on the row's place. The screen goes black, the place is set up
/// behind the black, and eyelids blink open; then the story goes on by itself.
class EyeEffectLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<EyeEffectLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    void SetVignettePower(float value);
    engine::Task<> VignettePower(float from, float to, float changeTime);

private:
    engine::Ref<engine::Image> mEyeImg;
    std::shared_ptr<engine::Material> mMat;
    float power = 1;
};

/// "ETC_007": twirls the picture of the story camera while the rows name it.
class TwirlLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<TwirlLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    bool IsTwirling() const { return mCurrentEtcType == Enums::eStoryObjectType::ETC_007; }

private:
    engine::Ref<classic::UlvoTwirl> FindTwirl() const;

    engine::Ref<classic::UlvoTwirl> mTwirl;
    Enums::eStoryObjectType mCurrentEtcType = Enums::eStoryObjectType::NONE;
};

/// "ETC_008": shakes the background, and the side picture of a phone call on screen.
class ShakeLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<ShakeLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;

private:
    engine::Ref<engine::Object> phoneCallBackground();

    engine::Ref<engine::Object> mShakeLine;
    engine::Ref<engine::Object> mPhoneCallBackground;
    float mShakeTime = 0.5f;
    float mShakePower = 30;
};

}  // namespace quillmere::commands
