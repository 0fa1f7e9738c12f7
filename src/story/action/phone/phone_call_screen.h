#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "story/action/action.h"
#include "story/action/dialog/text_box_base.h"
#include "story/action/texts/line_overlays.h"

namespace quillmere::engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

class Choice_Controller;

/// A box of the call screen, in which one party's lines are typed.
class TextBox_Phone final : public DialogBalloon {
public:
    static void Describe(engine::Schema<TextBox_Phone>& s);

    engine::Task<> SetDialog(std::string script, std::string name, int talker,
                             TextBoxState dialogType, std::vector<std::string> etc) override;
    void ResetDialog() override;
    /// Shrinks the box, because the other party speaks.
    void SizeDonw();
};

/// A phone call over the story: dialling out ("SA_30"), ringing with an answer and a refusal that
/// lead to nodes ("SA_31"), and the talk itself ("SA_32") under a running timer.
class Phone_CallScreen final : public Action {
public:
    static void Describe(engine::Schema<Phone_CallScreen>& s);
    QM_NESTED_ENUM(CallScreenState, None = 0, Calling = 1, Talking = 2, Choice = 3);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    /// Keeps the caller's picture of a talk line that a skip passes, for the screen to come back
    /// with.
    void SkipStartAction(const Script& currentScript) override;

    /// The first picture of a call stays until it ends.
    void SetFaceImg(const std::string& profileFileName);
    /// The same with the character's phone picture.
    void SetFaceImg(int chaidx);
    CallScreenState State() const { return mCallScreenState; }

private:
    engine::Task<> OutcomingCall(int count);
    engine::Task<> IncomingCall(int count);
    engine::Task<> pollElaspedTime();
    engine::Task<> Ring(const std::string& text);
    engine::Task<> Talk(Script line);
    engine::Task<> AwaitScreen();
    void Offer(engine::Button& button, const std::string& node);

    engine::Ref<engine::CanvasGroup> mCallCanvas;
    engine::Ref<engine::Image> mFaceImg;
    engine::Ref<engine::Button> mCallYes;
    engine::Ref<engine::Button> mCallNo;
    engine::Ref<Choice_Controller> mChoiceController;
    std::vector<engine::Ref<TextBox_Phone>> mBox;
    engine::Ref<engine::Text> mCallText;
    engine::Ref<engine::Text> mTimeText;
    engine::Ref<engine::Animator> mAnim;
    engine::TaskHandle mTextRoutine;
    /// The ringing's status text, which runs on into the talk but not past the call.
    engine::TaskHandle mRingRoutine;
    int prevPos = 999;
    CallScreenState mCallScreenState = CallScreenState::None;
    engine::DateTime mStartTime;
    std::int64_t mElapsedSeconds = 0;
    std::string mBackLogName;
    LineOverlays mOverlays;
};

}  // namespace quillmere::action
