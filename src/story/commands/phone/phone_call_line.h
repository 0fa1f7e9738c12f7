#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::classic {
class Background;
}

namespace quillmere::commands {

class SpeakerCharacter;
class SpeakerTextBox;

/// Row C009: a phone call seen from both ends, each party in one half of the screen. One speech
/// box goes to whoever speaks. The view stays while the rows are C009.
class PhoneCallLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<PhoneCallLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    /// Shows the side background on the first row of a call.
    void SetObject(const tables::ScriptTable& row);
    engine::Task<> CallUIAnimation();
    /// The background beside the two halves, which a shake of the stage moves too.
    engine::Ref<engine::Object> SideBackground() const;

    engine::Ref<SpeakerCharacter> mLeftCharacter;
    engine::Ref<SpeakerCharacter> mRightCharacter;
    engine::Ref<SpeakerTextBox> mTextBox;
    /// From the end of the opening until the call closes.
    bool mSetObject = false;

private:
    engine::Task<> SetUpHalf(engine::Ref<SpeakerCharacter> half, int character,
                             std::string costume);
    engine::Task<> WhileLayersPlay();

    engine::Ref<classic::Background> mSideBackground;
    engine::Ref<engine::Image> mCallingUI;
    engine::Ref<engine::Image> mCallIcon;
    engine::Ref<engine::Image> mDivideLine;
    std::vector<std::shared_ptr<engine::Sprite>> mCallIconSpt;
    engine::TaskHandle mCallUICoroutine;
    engine::Ref<engine::Animator> mAnimator;
    std::string mBackLogName;
};

}  // namespace quillmere::commands
