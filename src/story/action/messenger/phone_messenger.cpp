/*
 * Plays the story's phone lines by moving one animator between the lock screen, the thread and the
 * closed phone, while the alarm screen, the messenger screen and the overlays fill in the content.
 * A line first ends old overlays and updates the header, then shows notices or a bubble, and last
 * its own overlay. mOnLockScreen holds which face is up and so decides the trigger, and each
 * trigger is followed by a wait for the animation. EndAction closes the phone and gives back the
 * taps and the covered corner.
 */
#include "story/action/messenger/phone_messenger.h"

#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/narration/narrations.h"
#include "story/action/phone/alarm_actions.h"
#include "story/action/texts/screen_texts.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/buff/game_buff_vip.h"

namespace quillmere::action {
namespace {

using engine::Task;

/// The fields of "SA_48", the sender's profile.
enum ProfileField { kStatus = 0, kBackground = 1, kPicture = 2 };

/// The phone stands over the top corner where the screen's offers sit.
void CoverOffers(bool covered) {
    if (const auto& offers = GameUIManager::Instance().mBuff_Vip)
        offers->StandAside(buff::GameBuff_Vip::Cover::Messenger, covered);
}

}  // namespace

QM_COMPONENT(Phone_Messenger);

void Phone_Messenger::Describe(engine::Schema<Phone_Messenger>& s) {
    s.Base<Action>();
    QM_FIELD(mAlarmScreen);
    QM_FIELD(mMessenger);
    QM_FIELD(mAnim);
}

void Phone_Messenger::Init(const ActionInfo& info) {
    Action::Init(info);
    mOverlays.Find();
    mAlarmScreen->Initialize();
}

Task<> Phone_Messenger::AwaitPhone() {
    // A trigger takes effect only when the animator next updates. Read in the same frame, the old
    // state could already stand at 1 or more, and the wait would end at once.
    co_await engine::NextFrame();
    while (mAnim->GetState().normalizedTime < 1) co_await engine::NextFrame();
}

// Each part is optional, and one that the line lacks leaves the clock, the title or the profiles
// as they were.
void Phone_Messenger::ReadHeader(const Script& line) {
    if (const auto clock = line.FindParamType("SA_26")) mAlarmScreen->SetTimeText(clock->param);
    if (const auto title = line.FindParamType("SA_34")) mMessenger->SetTitleText(title->param);
    if (const auto removed = line.FindParamType("SA_2")) {
        GameAdmin::Instance().mGameData.EditPhoneProfile(engine::ParseInt(removed->param),
                                                         std::nullopt);
    }
}

Task<> Phone_Messenger::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    co_await mOverlays.End(currentScript);
    ReadHeader(currentScript);
    CoverOffers(true);

    // Notices win: a line with both "SA_27" and "SA_28" shows the lock screen and adds no bubble.
    if (const auto notices = currentScript.FindParamType("SA_27")) {
        co_await ShowLockScreen(notices->param);
    } else if (currentScript.FindParamType("SA_28")) {
        co_await ShowMessage(currentScript);
    }
    co_await ShowOverlay(currentScript);
}

Task<> Phone_Messenger::ShowLockScreen(std::string notices) {
    // Only the first of several notice lines turns the phone; those after it go straight to the
    // alarm screen.
    if (!mOnLockScreen) {
        // The lock screen leaves taps to the story's tap area, which a bubble before it turned
        // off.
        mMessenger->mCanvas->SetBlocksRaycasts(false);
        GameAdmin::Instance().ChangeTouchState(true);
        mAnim->SetTrigger("A");
        mOnLockScreen = true;
        co_await AwaitPhone();
    }
    co_await mAlarmScreen->StartAction(std::move(notices));
}

Task<> Phone_Messenger::ShowMessage(Script line) {
    GameAdmin& admin = GameAdmin::Instance();
    const auto fields = GameUtility::Split(GameUtility::ValueOf(line, "SA_28"), SplitType::Comma);
    const int sender = engine::ParseInt(
        fields.size() > message_field::kSender ? fields[message_field::kSender] : std::string());
    if (const auto profile = line.FindParamType("SA_48")) {
        auto parts = GameUtility::Split(profile->param, SplitType::Comma);
        // Trailing fields may be left out: a cell with a status alone gives one part, and the
        // background and picture become empty rather than out of range.
        parts.resize(std::max<std::size_t>(parts.size(), kPicture + 1));
        admin.mGameData.EditPhoneProfile(
            sender, Data_PhoneProfile{sender, parts[kStatus], parts[kPicture], parts[kBackground]});
    }
    if (GameUtility::ValueOf(line, "SA_29") == "1") mMessenger->DeleteAllMessage();

    // While the thread shows, a tap on it plays on, so that a drag of it does not.
    admin.ChangeTouchState(false);
    mMessenger->mCanvas->SetBlocksRaycasts(true);
    // "AB" leads from the lock screen to the thread, "B" is for every other case, so the flag is
    // read before it is cleared.
    mAnim->SetTrigger(mOnLockScreen ? "AB" : "B");
    mOnLockScreen = false;
    co_await AwaitPhone();
    co_await mMessenger->StartAction(line);
}

Task<> Phone_Messenger::ShowOverlay(Script line) {
    if (!mOverlays.Shows(line)) co_return;
    // A line may bring an overlay without a bubble, and the phone is then opened on the thread
    // first.
    if (!mMessenger->IsShown()) {
        mAnim->SetTrigger("B");
        mOnLockScreen = false;
        co_await AwaitPhone();
    }
    co_await mOverlays.Start(line);
}

// Refills the thread alone and sets no trigger, so opening the phone is left to the line that
// plays again.
Task<> Phone_Messenger::Restore(const Data_Game& saved, const Script&) {
    co_await mMessenger->Restore(saved);
}

Task<> Phone_Messenger::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await mOverlays.Close(nextScript);
    // A trigger that was set but not yet taken would stay pending and could open the phone again
    // after "END".
    for (const char* trigger : {"A", "B", "AB"}) mAnim->ResetTrigger(trigger);
    mAnim->SetTrigger("END");
    mOnLockScreen = false;
    mMessenger->mCanvas->SetBlocksRaycasts(false);
    co_await AwaitPhone();

    // Trimmed once the closing animation is over, so no bubble vanishes in view. Of 26 bubbles the
    // six oldest go, and the rest stay for the next scene.
    mMessenger->DeleateMessage(20);
    mAlarmScreen->OffBoxes();
    CoverOffers(false);
    GameAdmin::Instance().ChangeTouchState(true);
}

}  // namespace quillmere::action
