#pragma once

#include <string>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class Animator;
class Button;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

class TextBoxChoice_GaugeType;

/// One side's speech box on the call screen.
class CallScreenTextBox final : public engine::Component {
public:
    static void Describe(engine::Schema<CallScreenTextBox>& s);

    void Initialize();
    void InsertImage();
    void DeleteText();
    void DeleteImage();
    void ResetGrayAlpha();
    /// Shows the speaker's name plate and returns the name; empty when there is none.
    std::string SetTextSetting(const tables::ScriptTable& row);
    /// Types the line. A blank one leaves the box as it is; an unset one ("-2") empties it.
    engine::Task<> StartEvent(std::string text);

    engine::Ref<engine::Animation> mAnim;

private:
    void ShowName(const std::string& name, engine::Color color);

    engine::Ref<engine::Object> mNameGo;
    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Image> mNameDeco;
    engine::Ref<engine::Image> mGrayTextBox;
    engine::Ref<engine::Text> mName;
    engine::Ref<ui::TextEx> mText;
    engine::Color mGrayColor{0.4f, 0.4f, 0.4f, 0};
};

/// Rows C004, C005, C007 and C008: a call on the phone's whole screen. C004 calls out and goes on
/// by itself, C005 rings until it is answered or declined, C007 is the call itself, with the
/// caller's face, a timer, a speech box for each side and answers. Any other row hangs up.
class CallScreenLine final : public classic::StoryEvent {
public:
    QM_NESTED_ENUM(CallScreenState, None = 0, Calling = 1, Talking = 2, Choice = 3);

    static void Describe(engine::Schema<CallScreenLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Task<> OutcomingCall(int count);
    engine::Task<> IncomingCall(int count);
    engine::Task<> pollElaspedTime();

    /// Seconds on the timer since `mStartTime`, as it was last shown.
    int mElapsedSeconds = 0;
    CallScreenState mCallScreenState = CallScreenState::None;
    engine::Ref<engine::Text> mTimeText;
    engine::Ref<engine::Text> mCallText;
    engine::Ref<engine::Button> mCallYes;
    engine::Ref<engine::Button> mCallNo;

private:
    engine::Task<> Ring(std::string label, int count);
    engine::Task<> AnimationDone();
    void LoadFace(const tables::ScriptTable& row);
    void Answer(engine::Ref<engine::Button> button, const std::string& script, bool works);
    void WriteBackLog(const tables::ScriptTable& row) const;
    engine::Task<> StartCall(classic::ScriptRow row);
    engine::Task<> AskDuringCall(classic::ScriptRow row);
    engine::Task<> TalkDuringCall(classic::ScriptRow row);
    engine::Task<> CloseAnswers(const tables::ScriptTable& nextRow);
    engine::Task<> HangUp();
    float AnswerClipLength() const;

    engine::Ref<engine::Image> mCallScreenBg;
    engine::Ref<engine::Image> mFaceImg;
    engine::Ref<engine::Image> mFaceCircleImg;
    engine::Ref<engine::Image> mFaceAniImg;
    engine::Ref<engine::Image> mPhoneTopBar;
    std::vector<engine::Ref<CallScreenTextBox>> mBox;
    engine::Ref<CallScreenTextBox> mChoiceBox;
    std::vector<engine::Ref<TextBoxChoice_GaugeType>> mTextBoxChoices;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<engine::Object> mChoiceParticle;
    engine::Ref<engine::Object> mHint;
    float mChoiceAnimationInterval = 0.2f;

    engine::TaskHandle mTextCoroutine;
    int prevPos = 999;
    double mStartTime = 0;
    std::string mBackLogName;
};

}  // namespace quillmere::commands
