#pragma once

#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::commands {

/// A round button that shows an item's picture in place of an answer's text.
class ImageChoice final : public Choice {
public:
    static void Describe(engine::Schema<ImageChoice>& s);

    void Initialize() override;
    void SetLockState(std::string_view message) override;
    void SetUnlockState() override;
    /// `typeString` names the picture.
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;
    /// Leaves the screen's taps to the line.
    void EndAnimation() override;
    void InsertImage() override;
    bool IsComingIn() const override;

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mItemImg;

private:
    engine::Ref<engine::Image> mChoiceCircle;
    engine::Ref<engine::Image> mLockImg;
    engine::Ref<engine::Text> mLockText;
    engine::Ref<engine::Object> mRectTrans;
};

/// Row A005: a question over two to four pictures, one of which the reader picks.
class ImageChoiceLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<ImageChoiceLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

private:
    engine::Ref<engine::Animator> mTitleBoxAnimation;
    std::vector<engine::Ref<ImageChoice>> mImageChoices;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Image> mTitleBox;
    engine::Ref<engine::Object> mChoicesRect;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<engine::Object> mChoiceParticle;
    engine::Ref<engine::Object> mHint;
    float mAnimationInterval = 0.3f;
};

}  // namespace quillmere::commands
