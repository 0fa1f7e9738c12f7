#pragma once

#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animation;
class Animator;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// A text answer under a big picture.
class BigImageChoice final : public Choice {
public:
    static void Describe(engine::Schema<BigImageChoice>& s);

    void Initialize() override;
    void SetLockState(std::string_view message) override;
    void SetUnlockState() override;
    /// `typeString` is the answer's text.
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;
    /// Leaves the screen's taps to the line.
    void EndAnimation() override;
    void InsertImage() override;
    bool IsComingIn() const override;

    engine::Ref<engine::Animator> mAnimation;
    engine::Ref<engine::Text> mText;

private:
    engine::Ref<engine::Image> mChoiceBoxImg;
    engine::Ref<engine::Image> mHintBoxImg;
    engine::Ref<engine::Image> mLockImg;
    engine::Ref<engine::Text> mLockText;
    engine::Ref<engine::Object> mRectTrans;
};

/// Rows A011 and A006: a big picture in a circle, which an A006 row asks about. A picture of an
/// A011 row stays up for the A006 row after it.
class BigImageChoiceLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<BigImageChoiceLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    /// Shows the picture of that name, or the placeholder.
    void ChangeItemSize(const std::string& itemName);

private:
    using Code = Enums::eStoryObjectType;

    engine::Task<> ShowPicture(classic::ScriptRow row);
    engine::Task<> Ask(classic::ScriptRow row);
    void MarkTaken();

    float mAnimationTime = 0.45f;
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Animator> mTitleBoxAnimation;
    engine::Ref<engine::Image> mCircleImg;
    engine::Ref<engine::Image> mItemImg;
    engine::Ref<engine::Text> mNarrationText;
    engine::Ref<engine::Image> mNarrationBox;
    std::vector<engine::Ref<BigImageChoice>> mBigImageChoices;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<engine::Object> mChoiceParticle;
    float mChoiceAnimationInterval = 0;
    Code mCurObjType{0};
    engine::Ref<engine::Object> mHint;
};

}  // namespace quillmere::commands
