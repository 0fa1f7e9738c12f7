#pragma once

#include <vector>

#include "story/action/action.h"
#include "story/action/choice/choice_base.h"

namespace quillmere::engine {
class Animation;
class Animator;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

class Choice_Controller;

/// A round button that shows a picture in place of a text. Field 6 of its entry names the picture.
class Choice_ImageType final : public Choice_Base {
public:
    static void Describe(engine::Schema<Choice_ImageType>& s);

    void SetChoice(std::string choiceIdx, std::string param) override;
    bool IsComingIn() const override;

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mItemImg;
    engine::Ref<engine::Object> mGemParticle;

private:
    void SetNormalState(const std::string&) override;
    void SetPurchaseState(const std::string&) override;
    void SetAlreadyPurchaseState(const std::string&) override;
    void SetLockState(const std::string& comment) override;
    void SetUnLockState() override;

    engine::Ref<engine::Image> mChoiceCircle;
    engine::Ref<engine::Object> mLockImg;
    engine::Ref<engine::Text> mLockText;
    engine::Ref<engine::Object> mSelectParticle;
};

/// "SA_5" answered by two to four pictures, under the title of "SA_13" and the tip of "SA_24".
class Choice_Image final : public Action {
public:
    static void Describe(engine::Schema<Choice_Image>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;

private:
    using Button = engine::Ref<Choice_ImageType>;

    void Reset();
    engine::Task<> ShowButtons(const std::vector<std::string>& entries);
    engine::Task<Button> AwaitAnswer(std::size_t count);
    engine::Task<> DismissButtons(const Button& chosen, std::size_t count);

    engine::Ref<engine::Animator> mTitleBoxAnimation;
    std::vector<Button> mImageChoices;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Object> mTitleBox;
    engine::Ref<engine::Object> mChoicesRect;
    engine::Ref<engine::CanvasGroup> mTipCG;
    engine::Ref<engine::CanvasGroup> mHint;
    float mAnimationInterval = 0.3f;
    /// The veil behind the pictures: up only while they are.
    engine::Ref<engine::CanvasGroup> mGradation;
};

/// One large picture of "SA_13" in a circle, with the choice column below it when the line has
/// "SA_5". The picture stays from one line of its group to the next.
class Choice_ExpandImage final : public Action {
public:
    static void Describe(engine::Schema<Choice_ExpandImage>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    void SkipStartAction(const Script& currentScript) override;
    void SkipEndAction(const Script& nextScript) override;
    /// A later line of its key shows the picture of the line that brought it.
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

private:
    /// `picture` is an "SA_13" value; `played` brings the title and the circle in by their clips.
    engine::Task<> ShowPicture(std::string picture, bool played);

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Animator> mTitleBoxAnimation;
    engine::Ref<engine::Object> mCircleImg;
    engine::Ref<engine::Image> mItemImg;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<Choice_Controller> mChoiceController;
};

}  // namespace quillmere::action
