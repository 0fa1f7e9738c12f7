/*
 * Plays a phone call: it rings out ("SA_30") or in ("SA_31"), shows the spoken lines ("SA_32")
 * with a running clock, and hangs up in EndAction. mCallScreenState goes from None to Calling to
 * Talking and back to None, or straight from None to Talking, and picks the animator's trigger.
 * mTextRoutine holds the status text's task while ringing and the clock's while talking;
 * mRingRoutine also holds the incoming status, so that it can be stopped after the clock has taken
 * the other handle. An incoming call goes on through its two buttons, which load a node each.
 */
#include "story/action/phone/phone_call_screen.h"

#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/host/local_time.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/dialog/story_text.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/narration/narrations.h"
#include "story/action/texts/screen_texts.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/buff/game_buff_vip.h"
#include "story/tables/rows/spine_character_table.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

// Stands in prevPos for "no box has spoken yet". It is no valid index, so it has to be tested
// before prevPos is used on mBox.
constexpr int kNoBox = 999;
constexpr float kDotSeconds = 0.35f;
// A cycle shows four texts of 0.35 seconds, or 1.4 seconds, so an outgoing call rings for about
// 4.2 seconds.
constexpr int kOutgoingCycles = 3;
// About 14 seconds of moving dots. The text then rests on its last form, and the buttons still
// wait for an answer.
constexpr int kIncomingCycles = 10;

/// The call fills the stage from bar to bar, so the screen's offers would sit on its corner.
void CoverOffers(bool covered) {
    if (const auto& offers = GameUIManager::Instance().mBuff_Vip)
        offers->StandAside(buff::GameBuff_Vip::Cover::Call, covered);
}
constexpr char kOutgoing[] = "Outgoing Call";
constexpr char kIncoming[] = "Incoming Call";
constexpr char kNoFace[] = "c0_phone_call";

/// The fields of "SA_32".
enum Field { kText = 0, kSpeaker, kName, kProfile, kBox };

/// Makes the node the current one, and plays on from its first line. The server is not told: the
/// next answer that the reader sends shows it which way the call went. An answer while the ringing
/// line still plays, as during the ring-in, has the loop go on into the node once that line ends.
void LoadNode(const std::string& node) {
    GameAdmin& admin = GameAdmin::Instance();
    if (Node_Controller::Instance().LoadScript(node)) {
        if (admin.IsPlaying()) {
            admin.mMoveNext = true;
        } else {
            admin.ClickRunScript();
        }
    } else {
        admin.InitErrorPopup("{ERROR_GAME_4}");
    }
}

}  // namespace

// ---- TextBox_Phone

QM_COMPONENT(TextBox_Phone);

void TextBox_Phone::Describe(engine::Schema<TextBox_Phone>& s) {
    s.Base<DialogBalloon>();
}

// A box that is already open for this speaker and look only gets "UP" and starts typing at once.
// Any other is reset, dressed and activated first, and its text waits until the opening animation
// is over.
Task<> TextBox_Phone::SetDialog(std::string script, std::string name, int talker,
                                TextBoxState dialogType, std::vector<std::string>) {
    SetNameTag(name, talker);
    if (IsOpenFor(talker, dialogType)) {
        mAnim->SetTrigger("UP");
    } else {
        ResetDialog();
        SetLook(dialogType);
        SetActive(true);
        // Has to follow ResetDialog, which clears this very trigger.
        mAnim->SetTrigger("UP");
        co_await engine::NextFrame();
        while (mAnim->IsPlaying()) co_await engine::NextFrame();
    }
    ShowWith(script);
    co_await story_text::Type(mScriptText);
    co_await story_text::Settle(mTextBoxFitter);
    // Every line of a call is the speaker's own in the back-log.
    FinishOpening(std::move(script), std::move(name), talker, dialogType);
}

// A trigger that was set but not yet used would otherwise fire when the box is next opened.
void TextBox_Phone::ResetDialog() {
    mAnim->ResetTrigger("UP");
    mAnim->ResetTrigger("DOWN");
    DialogBalloon::ResetDialog();
}

// A waiting "UP" is cleared first, so that it cannot raise the box again after "DOWN".
void TextBox_Phone::SizeDonw() {
    mAnim->ResetTrigger("UP");
    mAnim->SetTrigger("DOWN");
}

// ---- Phone_CallScreen

QM_COMPONENT(Phone_CallScreen);

void Phone_CallScreen::Describe(engine::Schema<Phone_CallScreen>& s) {
    s.Base<Action>();
    QM_FIELD(mCallCanvas);
    QM_FIELD(mFaceImg);
    QM_FIELD(mCallYes);
    QM_FIELD(mCallNo);
    QM_FIELD(mBox);
    QM_FIELD(mCallText);
    QM_FIELD(mTimeText);
    QM_FIELD(mAnim);
}

void Phone_CallScreen::Init(const ActionInfo& info) {
    Action::Init(info);
    mOverlays.Find();
    if (!mChoiceController) mChoiceController = engine::FindComponent<Choice_Controller>();
    for (const auto& box : mBox) box->ResetDialog();
    mFaceImg->SetSprite(nullptr);
    mStartTime = engine::LocalNow();
}

// The first face of a call stays: while a sprite is set, later names are ignored, and only Init
// and EndAction clear it. An empty name, or one for which no sprite is found, shows the kNoFace
// picture.
void Phone_CallScreen::SetFaceImg(const std::string& profileFileName) {
    if (mFaceImg->GetSprite()) return;
    auto& assets = session::AssetManager::Instance();
    auto face =
        profileFileName.empty() ? nullptr : assets.getObject<engine::Sprite>(profileFileName);
    mFaceImg->SetSprite(face ? face : assets.getObject<engine::Sprite>(kNoFace));
}

// An unknown character gives an empty name and so ends at the kNoFace picture too.
void Phone_CallScreen::SetFaceImg(int chaidx) {
    const auto row = Data_Character::Instance().GetCharacterData(chaidx);
    SetFaceImg(row ? row->phoneFaceFileName : std::string());
}

// Waits for the animation that a trigger has just started. The first frame lets the animator leave
// its old state, which may be finished already and would end the wait at once.
Task<> Phone_CallScreen::AwaitScreen() {
    co_await engine::NextFrame();
    while (mAnim->GetState().normalizedTime < 1) co_await engine::NextFrame();
}

Task<> Phone_CallScreen::Ring(const std::string& text) {
    // An incoming status that is still running would overwrite the text set here.
    mRingRoutine.Stop();
    mCallText->SetText(text);
    // Talk reads this to move from the ringing screen to the talking one with "AB" instead of
    // opening afresh with "B".
    mCallScreenState = CallScreenState::Calling;
    mAnim->SetTrigger("A");
    co_await AwaitScreen();
}

void Phone_CallScreen::Offer(engine::Button& button, const std::string& node) {
    button.SetActive(true);
    // The same buttons serve every call, and a listener left from an earlier one would load its
    // node as well.
    button.onClick.RemoveAllListeners();
    // Taken from the moment the phone starts to ring in: the tap area is off meanwhile, so only
    // these buttons move the story on.
    button.SetInteractable(!node.empty());
    // The button still shows, but cannot be pressed. With "N5,,face" in "SA_31" the reader can
    // only accept the call.
    if (node.empty()) return;
    button.onClick.Add(*this, [this, node] {
        // One answer only: the other button would load its node over this one.
        mCallYes->SetInteractable(false);
        mCallNo->SetInteractable(false);
        LoadNode(node);
    });
}

// The parameters are tried in a fixed order: ringing out, ringing in, then talking. A talking line
// ends here, so overlays and choices are started only by lines without "SA_32".
Task<> Phone_CallScreen::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    GameAdmin& admin = GameAdmin::Instance();
    // The overlays get this line before anything else on the screen changes.
    co_await mOverlays.End(currentScript);
    CoverOffers(true);

    if (const auto outgoing = currentScript.FindParamType("SA_30")) {
        SetFaceImg(Split(outgoing->param, SplitType::Comma).at(0));
        admin.ChangeTouchState(true);
        mCallYes->SetInteractable(false);
        mCallNo->SetInteractable(false);
        co_await Ring(kOutgoing);
        mTextRoutine.Stop();
        mTextRoutine = StartTask(OutcomingCall(kOutgoingCycles));
        // An outgoing call is waited out and then moves on without a tap.
        co_await mTextRoutine;
        admin.mMoveNext = true;
    }
    if (const auto incoming = currentScript.FindParamType("SA_31")) {
        const auto fields = Split(incoming->param, SplitType::Comma);
        SetFaceImg(fields.at(2));
        admin.ChangeTouchState(false);
        for (const auto& box : mBox) box->SetActive(false);
        Offer(*mCallYes, fields.at(0));
        Offer(*mCallNo, fields.at(1));
        co_await Ring(kIncoming);
        mTextRoutine.Stop();
        // Not awaited, unlike the outgoing status: this line ends while the dots go on and the
        // buttons wait. Both handles name one task, because Talk later puts the clock into
        // mTextRoutine.
        mTextRoutine = mRingRoutine = StartTask(IncomingCall(kIncomingCycles));
    }
    if (currentScript.FindParamType("SA_32")) {
        co_await Talk(currentScript);
        co_return;
    }
    // The screen is not up yet, so it opens directly in its talking form, with the face that the
    // last "SA_32" line stored.
    if (mCallCanvas->Alpha() == 0) {
        SetFaceImg(admin.mGameData.ProfileInfo);
        mAnim->SetTrigger("B");
        co_await AwaitScreen();
    }

    if (mOverlays.Shows(currentScript)) {
        co_await mOverlays.Start(currentScript);
    } else if (currentScript.FindParamType("SA_5")) {
        co_await mChoiceController->StartAction(currentScript);
    }
}

// Shows one spoken line: it brings up the talking screen if need be, lowers the box that spoke
// before and types into the one the line names.
Task<> Phone_CallScreen::Talk(Script line) {
    GameAdmin& admin = GameAdmin::Instance();
    const auto fields = Split(GameUtility::ValueOf(line, "SA_32"), SplitType::Comma);
    SetFaceImg(fields.at(kProfile));
    admin.mGameData.ProfileInfo = fields[kProfile];
    admin.ChangeTouchState(true);
    // The start time and the count go back together. With the time alone reset, the clock's text
    // would stand still until the new count had passed the old one.
    if (GameUtility::ValueOf(line, "SA_29") == "1") {
        mStartTime = engine::LocalNow();
        mElapsedSeconds = 0;
    }

    // A call that is already Talking matches neither case, so its screen and clock simply run on.
    if (mCallScreenState == CallScreenState::Calling) {
        mAnim->SetTrigger("AB");
        mTextRoutine = StartTask(pollElaspedTime());
    } else if (mCallScreenState == CallScreenState::None) {
        mAnim->SetTrigger("B");
        // The handle is tested so that a second clock is not started beside a running task.
        if (!mTextRoutine) mTextRoutine = StartTask(pollElaspedTime());
    }
    co_await AwaitScreen();
    mCallScreenState = CallScreenState::Talking;

    const int box = engine::ParseInt(fields.at(kBox));
    // When box 1 speaks after box 0, box 0 shrinks first. The same box speaking twice is left up.
    if (box != prevPos && prevPos != kNoBox && mBox.at(prevPos)->IsActiveSelf())
        mBox[prevPos]->SizeDonw();
    const int speaker = engine::ParseInt(fields.at(kSpeaker));
    std::string name = fields.at(kName);
    // A name written in the line wins over the character's full name. Without either the name is
    // empty.
    if (name.empty()) {
        const auto row = Data_Character::Instance().GetCharacterData(speaker);
        name = row ? row->GetCharacterFullName() : std::string();
    }
    name = GameUtility::ReplaceString(name);
    mChoiceController->mBackLogName = name;
    mBackLogName = name;
    co_await mBox.at(box)->SetDialog(GameUtility::ReplaceString(fields.at(kText)), name, speaker,
                                     TextBox_Base::TextBoxState::NORMAL, {});
    prevPos = box;
}

// Keeps the face of a skipped line, so that a screen opened after the skip still shows the right
// one. A line with fewer than four fields has no profile and leaves the stored one alone.
void Phone_CallScreen::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    if (const auto talk = currentScript.FindParamType("SA_32")) {
        const auto fields = Split(talk->param, SplitType::Comma);
        if (fields.size() > kProfile)
            GameAdmin::Instance().mGameData.ProfileInfo = fields[kProfile];
    }
}

Task<> Phone_CallScreen::OutcomingCall(int count) {
    for (int cycle = 0; cycle < count; ++cycle) {
        for (const char* dots : {"", ".", "..", "..."}) {
            mCallText->SetText(std::string(kOutgoing) + dots);
            co_await engine::Seconds(kDotSeconds);
        }
    }
}

Task<> Phone_CallScreen::IncomingCall(int count) {
    for (int cycle = 0; cycle < count; ++cycle) {
        for (const char* dots : {"", ".", "..", "..."}) {
            mCallText->SetText(std::string(kIncoming) + dots);
            co_await engine::Seconds(kDotSeconds);
        }
    }
}

// Runs until its handle is stopped. It looks every frame but writes only when a new whole second
// is reached: at 65.2 seconds the count becomes 65 and the text "01:05".
Task<> Phone_CallScreen::pollElaspedTime() {
    mTimeText->SetText("00:00");
    while (true) {
        const engine::TimeSpan elapsed = engine::LocalNow() - mStartTime;
        if (static_cast<std::int64_t>(elapsed.TotalSeconds()) > mElapsedSeconds) {
            mElapsedSeconds = static_cast<std::int64_t>(elapsed.TotalSeconds());
            mTimeText->SetText(
                engine::Format("{0:D2}:{1:D2}", elapsed.Minutes(), elapsed.Seconds()));
        }
        co_await engine::NextFrame();
    }
}

// Hangs up. The overlays close first and the "END" animation plays out before the face and boxes
// are cleared, so that they do not vanish while still in view.
Task<> Phone_CallScreen::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await mOverlays.Close(nextScript);
    mAnim->SetTrigger("END");
    co_await AwaitScreen();

    // Needed for the next call, as SetFaceImg does nothing while a sprite is set.
    mFaceImg->SetSprite(nullptr);
    for (const auto& box : mBox) box->ResetDialog();
    prevPos = kNoBox;
    if (mTextRoutine) {
        mTextRoutine.Stop();
        // Emptied as well as stopped, because Talk starts a clock from None only if this handle is
        // empty.
        mTextRoutine = {};
        mTimeText->SetText("00:00");
    }
    // Otherwise the next call's status would take turns with this one's.
    mRingRoutine.Stop();
    CoverOffers(false);
    // An incoming ring had switched touch off, and the call may end without a spoken line to
    // switch it on again.
    GameAdmin::Instance().ChangeTouchState(true);
    mBackLogName.clear();
    mCallScreenState = CallScreenState::None;
}

}  // namespace quillmere::action
