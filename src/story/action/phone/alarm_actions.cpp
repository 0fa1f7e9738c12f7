/*
 * Plays the phone's alerts: a ringing icon over a blurred stage, a message that waits for one of
 * two buttons, and a lock screen of counting notification boxes. Alarm_Messenger runs its whole
 * life inside StartAction: it takes touch away from the story, polls the buttons each frame until
 * a selection has ended, and then gives touch back and lets the story continue. Phone_AlarmScreen
 * reads a list of entries and passes each one to the box of the matching icon type, which adds it
 * to its own count.
 */
#include "story/action/phone/alarm_actions.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/dialog/story_text.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/classic/scene_story.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

constexpr char kBlurScale[] = "_BlurScale";
constexpr float kBlurInSeconds = 0.25f;
constexpr float kBlurOutSeconds = 0.35f;
constexpr float kFullBlur = 2;
constexpr int kBlurType = 2;

/// The fields of "SA_50".
enum Field { kTalker = 0, kNick, kMessage, kProfile, kSend, kClose };
/// Makes a node's name a whole choice entry, with nothing else to it.
constexpr char kOnlyTheNode[] = "[,][,][,][,][,][,]";
constexpr int kHeroine = 1;

// The highest count shown as a number: 99 reads "99", and 100 reads "+99".
constexpr int kMostShown = 99;
constexpr char kKeepText[] = "-2";
constexpr char kBoxIn[] = "AlarmBox_Start";
constexpr char kBoxOut[] = "AlarmBox_End";

}  // namespace

// ---- Alarm_Icon

QM_COMPONENT(Alarm_Icon);

void Alarm_Icon::Describe(engine::Schema<Alarm_Icon>& s) {
    s.Base<Action>();
    QM_FIELD(mBlurImg);
    QM_FIELD(mIconImg);
    QM_FIELD(mAnim);
    QM_FIELD(mAlarmIcon);
}

void Alarm_Icon::Init(const ActionInfo& info) {
    Action::Init(info);
    // The clone is kept in mBlur, so that StartAction and EndAction tween this icon's own copy and
    // not the shared asset.
    mBlur = engine::Assets::Find<engine::Material>("Material/UlvoBlurSepiaGray")->Clone();
    mBlur->SetFloat("_Type", kBlurType);
    mBlur->SetFloat(kBlurScale, 0);
    mBlurImg->SetMaterial(mBlur);
    mAlarmIcon->SetActive(false);
}

Task<> Alarm_Icon::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    mAlarmIcon->SetActive(true);
    engine::TweenMaterialFloat(*mBlurImg, mBlur, kBlurScale, kFullBlur, kBlurInSeconds);
    // A sprite named "icon_C" gives "C", which is then both the trigger and the end of the state
    // name "AlarmLine_Start_C". Without a sprite, or with an unnamed one, the letter stays as it
    // was.
    if (const auto& icon = mIconImg->GetSprite(); icon && !icon->Name().empty())
        mCurrentAnimType = icon->Name().substr(icon->Name().size() - 1);

    mAnim->SetTrigger(mCurrentAnimType);
    // The animator acts on a trigger only when it updates. Read at once, its state would still be
    // the old one and the wait for the ringing state would end before it began.
    co_await engine::EndOfFrame();
    const std::string ringing = "AlarmLine_Start_" + mCurrentAnimType;
    while (mAnim->GetState().name == ringing) co_await engine::NextFrame();
    while (!mAnim->IsPlaying()) co_await engine::NextFrame();
}

// The icon stays up until the blur has gone: the wait is as long as the tween. The letter then
// returns to "B", so that a later sprite without a name does not inherit this one's.
Task<> Alarm_Icon::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    engine::TweenMaterialFloat(*mBlurImg, mBlur, kBlurScale, 0, kBlurOutSeconds);
    co_await engine::Seconds(kBlurOutSeconds);
    mCurrentAnimType = "B";
    mAlarmIcon->SetActive(false);
}

// ---- Alarm_Messenger

QM_COMPONENT(Alarm_Messenger);

void Alarm_Messenger::Describe(engine::Schema<Alarm_Messenger>& s) {
    s.Base<Action>();
    QM_FIELD(mAnim);
    QM_FIELD(mNameText);
    QM_FIELD(mDescText);
    QM_FIELD(mTipText);
    QM_FIELD(mProfile);
    QM_FIELD(mTipObj);
    QM_FIELD(mChoices);
}

void Alarm_Messenger::Reset() {
    for (const auto& button : mChoices) {
        button->SetActive(false);
        button->ResetChoice();
    }
}

// Returns only after the reader has answered and the closing animation is over. A line without
// "SA_50" leaves before touch is switched off, so it has nothing to restore.
Task<> Alarm_Messenger::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto alarm = currentScript.FindParamType("SA_50");
    if (!alarm) co_return;
    const auto fields = Split(alarm->param, SplitType::Comma);
    const int talker = engine::ParseInt(fields.at(kTalker));
    const std::string name = GameUtility::GetCharacterFinalName(talker, fields.at(kNick));

    GameAdmin& admin = GameAdmin::Instance();
    Reset();
    // With touch off, a tap beside the buttons does not move the story on. It comes back on the
    // last line of this method.
    admin.ChangeTouchState(false);
    mNameText->SetText(name);
    mDescText->SetText(fields.at(kMessage));
    // The talker with index 1 is logged as TYPE_A and everyone else as TYPE_B, under the same name
    // that the screen shows.
    story_text::WriteBackLog(
        talker == kHeroine ? story_text::LogType::TYPE_A : story_text::LogType::TYPE_B,
        fields[kMessage], name, Data_Character::Instance().GetNameColor(talker));
    mProfile->SetSprite(session::AssetManager::Instance().getSprite(fields.at(kProfile)));

    mTipText->SetText(GameUtility::ReplaceString(GameUtility::ValueOf(currentScript, "SA_24")));
    mTipObj->SetActive(!GameUtility::IsEmpty(currentScript, "SA_24"));
    // The entry is the node's name with empty fields behind it: "N7" becomes "N7" followed by six
    // "[,]" marks. The order matters, as mChoices holds the "close" button first and the "send"
    // button second.
    mChoices.at(0)->SetChoice("close", fields.at(kClose) + kOnlyTheNode);
    mChoices.at(1)->SetChoice("send", fields.at(kSend) + kOnlyTheNode);

    mAnim->SetTrigger("Start");
    co_await engine::EndOfFrame();
    while (mAnim->IsPlaying()) co_await engine::NextFrame();
    co_await TakePressesOnceShown({mChoices.begin(), mChoices.end()});

    // Looks for a selected button once a frame. If both were selected, the first in the list,
    // "close", would win.
    while (true) {
        const auto pressed =
            std::ranges::find_if(mChoices, [](const auto& button) { return button->mIsSelected; });
        if (pressed != mChoices.end()) {
            const auto button = *pressed;
            // A selection that is already running or over is not started again. The loop ends only
            // on mSelectEnd, so while another call is still running Select, this one keeps
            // checking each frame.
            if (!button->mSelectIng && !button->mSelectEnd) co_await button->Select();
            if (button->mSelectEnd) break;
        }
        co_await engine::NextFrame();
    }
    mAnim->SetTrigger("End");
    co_await engine::EndOfFrame();
    while (mAnim->IsPlaying()) co_await engine::NextFrame();
    admin.mContinueNext = true;
    admin.ChangeTouchState(true);
}

// ---- Phone_AlarmBox

QM_COMPONENT(Phone_AlarmBox);

void Phone_AlarmBox::Describe(engine::Schema<Phone_AlarmBox>& s) {
    QM_FIELD(mPushCountText);
    QM_FIELD(mTitleText);
    QM_FIELD(mDescText);
    QM_FIELD(mAnim);
    QM_FIELD(mIconType);
}

// Sets the count alone; the number on the box changes with the next SetObject.
void Phone_AlarmBox::Init() {
    mCurrentPushCount = 0;
}

// The count adds up over calls and is stored uncapped: 3 more on top of 98 stores 101 and shows
// "+99". The box is activated last, when its texts are already in place.
void Phone_AlarmBox::SetObject(int pushCount, const std::string& titleText,
                               const std::string& descText) {
    mCurrentPushCount += pushCount;
    mPushCountText->SetText(mCurrentPushCount > kMostShown ? "+99"
                                                           : std::to_string(mCurrentPushCount));
    if (titleText != kKeepText) mTitleText->SetText(classic::Scene_Story::ReplaceString(titleText));
    if (descText != kKeepText) mDescText->SetText(classic::Scene_Story::ReplaceString(descText));
    SetActive(true);
}

// ---- Phone_AlarmScreen

QM_COMPONENT(Phone_AlarmScreen);

void Phone_AlarmScreen::Describe(engine::Schema<Phone_AlarmScreen>& s) {
    QM_FIELD(mTimeText);
    QM_FIELD(mAlarmBoxes);
}

void Phone_AlarmScreen::Initialize() {
    OffBoxes();
}

// Hides the boxes and forgets their counts, so the next entry for a box counts from zero and
// brings it in as a new one.
void Phone_AlarmScreen::OffBoxes() {
    for (const auto& box : mAlarmBoxes) {
        box->SetActive(false);
        box->Init();
    }
}

void Phone_AlarmScreen::SetTimeText(const std::string& text) {
    mTimeText->SetText(text);
}

// Entries are parted by slashes and their fields by commas. "1,2,-2,Hello/3,1,Call,-2" adds 2 to
// the MESSENGER box and keeps its title, then adds 1 to the CALL box and keeps its description. A
// slash or comma inside a text would therefore split it.
Task<> Phone_AlarmScreen::StartAction(std::string alarmInfo) {
    float wait = 0;
    for (const std::string& entry : Split(alarmInfo, SplitType::Slash)) {
        const auto fields = Split(entry, SplitType::Comma);
        const AlarmBox_IconType type{engine::ParseInt(fields.at(0))};
        const auto box = std::ranges::find_if(
            mAlarmBoxes, [type](const auto& candidate) { return candidate->mIconType == type; });
        // An entry whose type has no box is skipped without any wait.
        if (box == mAlarmBoxes.end()) continue;
        Phone_AlarmBox& shown = **box;
        // A box already on screen leaves completely before its texts change, so the change is not
        // seen, and it keeps its place in the stack. A hidden one goes to the end of the siblings
        // instead.
        if (shown.IsActiveSelf()) {
            shown.mAnim->Play(kBoxOut);
            co_await engine::Seconds(shown.mAnim->Length(kBoxOut));
        } else {
            shown.GetObject().SetAsLastSibling();
        }
        shown.SetObject(engine::ParseInt(fields.at(1)), fields.at(2), fields.at(3));
        shown.mAnim->Play(kBoxIn);
        // A quarter of the clip, so that the next box starts while this one is still moving: 0.2
        // seconds for a clip of 0.8. The wait after the loop repeats it for the last box, and is 0
        // if no entry found one.
        wait = shown.mAnim->Length(kBoxIn) / 4;
        co_await engine::Seconds(wait);
    }
    co_await engine::Seconds(wait);
}

}  // namespace quillmere::action
