#pragma once

#include <functional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class CanvasGroup;
class Image;
class InputField;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// Row A009: a question that the reader answers by typing. An answer from the row's list takes
/// the right way, any other the wrong one.
class InputTextLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<InputTextLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    void ResetGuage();
    void InputAnswer(const std::string& answer);
    /// Judges what is typed against the ways of `string_4`.
    void YesBtn(const std::string& string_4);
    void LoadXml(bool true_);
    /// Called by the start clip.
    void PlayTypingAnimation();
    void BoxIn();
    void BoxOut();

    std::vector<std::string> answerList;

private:
    engine::Task<> FillGauge();
    engine::Task<> Send(std::string target, int way);
    void EmptyGauges();

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Image> mBg;
    engine::Ref<engine::Image> mRightGauge;
    engine::Ref<engine::Image> mLeftGauge;
    engine::Ref<engine::Image> mYesBtn;
    engine::Ref<engine::Text> mYesBtnText;
    engine::Ref<engine::Text> mPlaceHolder;
    engine::Ref<ui::TextEx> mTitle;
    engine::Ref<engine::InputField> mInputField;
    engine::Ref<engine::CanvasGroup> mCanvasgroup;
    std::string mTitleText;
    std::vector<std::string> trueWay;
    std::vector<std::string> falseWay;
    engine::TaskHandle mFill;
    engine::TaskHandle mTyping;
    std::function<void()> mClickAction;
    /// The OK button takes a press only once the box is in, and not while an answer is on its way.
    bool mOpen = false;
    bool mSending = false;
};

}  // namespace quillmere::commands
