/*
 * Shows a board of daily rewards and claims the one that is due. AttendSetting gives each day to a
 * cell; a tap goes from the cell to PopAttend::OnClick, which opens the video offer, and the
 * answer leads to Claim, directly or after an ad. When the server agrees, RewardSequence plays the
 * stamp, the gem effect and the reward popup in turn. mSending marks a request on its way and
 * mClick a claim already made; both block another claim until the board is filled again.
 */
#include "popups/events/attendance.h"

#include "core/audio/audio_manager.h"
#include "core/scene/bc_scene.h"
#include "core/scene/bc_scene_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/stand_aside.h"
#include "popups/main_popup.h"
#include "records/events/gift_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using core::AudioManager;
using core::PopupRespond;
using session::Store;

QM_COMPONENT(AttendItem);
QM_COMPONENT(PopAttend);
QM_COMPONENT(PopAttendVideo);
QM_POPUP(PopAttend, "Popup_Attend", "popups/Attend", Panel::Lobby);
QM_POPUP(PopAttendVideo, "Popup_AttendVideo", "popups/AttendVideo", Panel::Safe);

namespace {

/// The stamp lies a little askew.
constexpr float kStampTilt = 15;

struct Look {
    Color day, amount;
};
const Look kClaimable{*Color::Parse("#ffffff"), *Color::Parse("#E972FF")};
const Look kOther{*Color::Parse("#6873c5"), *Color::Parse("#a09ddf")};

struct BuffLook {
    Color percent, state;
};
const BuffLook kBuffOn{*Color::Parse("#EE60D0FF"), *Color::Parse("#C589BFFF")};
const BuffLook kBuffOff{*Color::Parse("#ABA9B7FF"), *Color::Parse("#7379AAFF")};

bool BuffOn() {
    return Store().inventory.buff_attend_reward.Get();
}

int BuffPercent() {
    // Without user data the buff counts as 0 percent and adds nothing.
    const auto& user = Store().userData();
    return user ? user->GetAttendBuffValue() : 0;
}

std::string AmountText(const records::AteendanceInfo& day) {
    return ui::Phrase("{Text_mes_74}", AttendanceAmount(day, BuffOn(), BuffPercent()));
}

}  // namespace

// Sums the rewards of the day, skipping null entries, and then applies the buff. Rewards of 10 and
// 20 with the buff on at 250 give 30 + 30 * 2 = 90.
int AttendanceAmount(const records::AteendanceInfo& day, bool buffOn, int buffPercent) {
    int total = 0;
    for (const auto& reward : day.attendance_item_info) {
        if (reward) total += reward->reward_value;
    }
    // The buff counts in whole hundreds: 150 % adds one times the total, and under 100 % nothing.
    return buffOn ? total + total * (buffPercent / 100) : total;
}

void MainPopup::OpenAttendPopup(std::shared_ptr<records::AttendanceGroupData> AttendData,
                                bool reward, CALLBACK callback) {
    const Ref<PopAttend> board = Provide<PopAttend>();
    // The callback goes to the board and not to OpenPopup, because Claim calls it once the server
    // has granted the reward.
    board->AttendSetting(std::move(AttendData), reward, std::move(callback));
    OpenPopup(board->GetObject());
}

Ref<core::UILayer> BasePopupManager::OpenAttentVideoPopup(std::string_view itemName,
                                                          CALLBACK callback) {
    const Ref<PopAttendVideo> offer = Provide<PopAttendVideo>();
    offer->AttendVideoSetting(itemName);
    return OpenPopup(offer->GetObject(), std::move(callback));
}

// ---- A day

void AttendItem::Describe(Schema<AttendItem>& s) {
    QM_FIELD(Image_AttendBG);
    QM_FIELD(Image_Day);
    QM_FIELD(Text_desc);
    QM_FIELD(AttendBG);
    QM_FIELD(ob_Check);
    QM_FIELD(checkImage);
    QM_FIELD(btnCheck);
    QM_METHOD(OnClickCell);
}

void AttendItem::AttendItemSetting(const records::AteendanceInfo& info, int rewardDay_, int day_,
                                   bool rewardCheck) {
    rewardDay = rewardDay_;
    day = day_;
    isGotReward = rewardCheck;
    // Every filling decides the marks afresh, so that a board kept from an earlier day shows
    // today's state and not the stamps of a claim made then.
    ob_Check->SetActive(rewardDay == -1 || day < rewardDay);
    Text_desc->SetText(AmountText(info));

    // With a rewardDay of 3 and nothing claimed yet, days 0 to 2 carry the stamp, day 3 can be
    // tapped, and later days are plain. Once day 3 is claimed, no cell can be tapped. With -1 all
    // cells are stamped and none is claimable, as days count from 0.
    const bool claimable = IsClaimable();
    btnCheck->SetInteractable(claimable);
    // Entry 1 is the background of the claimable day and entry 0 that of the others, so the list
    // needs at least two sprites.
    Image_AttendBG->SetSprite(AttendBG.at(claimable ? 1 : 0));
    const Look& look = claimable ? kClaimable : kOther;
    Image_Day->SetColor(look.day);
    Text_desc->SetColor(look.amount);
    isInit = true;
}

bool AttendItem::IsClaimable() const {
    return day == rewardDay && !isGotReward;
}

bool AttendItem::IsChecked() const {
    return ob_Check->IsActiveSelf();
}

void AttendItem::OnEnable() {
    // Puts the stamp straight into its resting pose without the animation. Before the first
    // filling there is no state to show.
    if (!isInit || !isGotReward) return;
    checkImage->GetTransform().SetLocalScale({1, 1});
    checkImage->GetTransform().SetAngles({0, 0, kStampTilt});
}

Task<> AttendItem::RewardAni() {
    ob_Check->SetActive(true);
    if (const auto animation = ob_Check->GetComponent<Animation>())
        animation->Play("AttendCheckAni");
    // The sound is held back by 0.2 seconds from the start of the animation.
    co_await Seconds(0.2);
    AudioManager::LocalAudioPlay(Enums::LocalSoundType::stamp);
}

void AttendItem::OnClickCell() {
    if (const auto board = GetComponentInParent<PopAttend>()) board->OnClick(day);
}

// ---- The board

void PopAttend::Describe(Schema<PopAttend>& s) {
    QM_FIELD(arAttendItem);
    QM_FIELD(buffImage);
    QM_FIELD(buffPerText);
    QM_FIELD(buffStateText);
    QM_FIELD(mBuffShop);
    QM_METHOD(OnClick);
    QM_METHOD(DoOnClickToGoShop);
}

void PopAttend::AttendSetting(std::shared_ptr<records::AttendanceGroupData> attendData,
                              bool rewardCheck, core::PopupManager::CALLBACK callback) {
    mCallback = std::move(callback);
    mAttendanceInfo =
        attendData ? attendData->attendance_info : records::List<records::AteendanceInfo>{};
    // The board lives as long as the lobby, which may see several days: each filling may claim.
    // A claim that was on its way when the board closed ended with it, so it holds nothing back.
    mClick = false;
    mSending = false;

    const bool buffOn = BuffOn();
    // Without the common bundles the template's picture stands.
    buffImage->ShowPicture(
        Store().userData()->GetBuffImage(Enums::BuffType::ATTENDANCE_REWARD_ADDRATIO));
    const BuffLook& look = buffOn ? kBuffOn : kBuffOff;
    buffPerText->SetText(fmt::format("{}%", BuffPercent()));
    buffPerText->SetColor(look.percent);
    buffStateText->SetText(ui::TextTranslator::Translate(buffOn ? "{Text_Attend_Buff_Active}"
                                                                : "{Text_Attend_Buff_Inactive}"));
    buffStateText->SetColor(look.state);
    if (mBuffShop) mBuffShop->SetActive(!buffOn);

    const int rewardDay = attendData && attendData->userAttendance_info
                              ? attendData->userAttendance_info->reward_day
                              : -1;
    // A cell that this board gives no day is hidden: it would keep the day, the amount and the tap
    // of a board before.
    for (int i = 0; i < std::ssize(arAttendItem); ++i) {
        const bool shown = i < std::ssize(mAttendanceInfo) && mAttendanceInfo[i];
        arAttendItem[i]->GetObject().SetActive(shown);
        if (shown)
            arAttendItem[i]->AttendItemSetting(*mAttendanceInfo[i], rewardDay, i, rewardCheck);
    }
}

std::string PopAttend::GetRewardCount(int number) const {
    // A number off the board, or a day without data, gives an empty text.
    if (number < 0 || number >= std::ssize(mAttendanceInfo) || !mAttendanceInfo[number]) return {};
    return AmountText(*mAttendanceInfo[number]);
}

void PopAttend::OnClick(int number) {
    if (mClick || mSending) return;
    if (number < 0 || number >= std::ssize(mAttendanceInfo)) return;
    AudioManager::LocalAudioPlay(Enums::LocalSoundType::platform_button);
    // NO claims the plain reward at once. YES shows an ad first and claims only if it was earned.
    // Other answers claim nothing, and the day can be tapped again.
    const auto offer = BasePopupManager::Instance().OpenAttentVideoPopup(
        GetRewardCount(number), Guard([this, number](PopupRespond respond, const std::any&) {
            if (respond == PopupRespond::NO) {
                StartTask(Claim(number, false));
            } else if (respond == PopupRespond::YES) {
                platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(
                    Guard([this, number](bool earned) {
                        if (earned) StartTask(Claim(number, true));
                    }));
            }
        }));
    StandAside(*this, offer);
}

Task<> PopAttend::Claim(int number, bool video) {
    // OnClick made the same test, but the offer and the ad come between, and another claim may
    // have started or succeeded since.
    if (mClick || mSending) co_return;
    // This is set before the wait, so that a second Claim started meanwhile returns at once.
    mSending = true;
    const auto answer = co_await net::NetworkManager::Instance().AttendanceRewardData(
        std::to_string(mAttendanceInfo.at(number)->reward_index), video);
    // This is cleared before the answer is looked at, so that a failed claim can be tried again.
    // Only a success sets mClick.
    mSending = false;
    if (!answer) co_return;
    mClick = true;
    // The callback runs before the sequence, because OnDisable drops it and the board may close
    // while the stamp and the reward are playing.
    if (mCallback) mCallback(PopupRespond::YES, {});
    co_await RewardSequence(number, video);
}

Task<> PopAttend::RewardSequence(int number, bool video) {
    // The stamp's sound comes on its own time, within the wait before the reward.
    const Ref<AttendItem> cell = arAttendItem.at(number);
    // The cell runs its own task and is not awaited, so the waits count from the start of the
    // stamp: the sound at 0.2 seconds, the gem effect at 1.4 and the reward popup at 1.5.
    cell->StartTask(cell->RewardAni());
    co_await Seconds(1.4);
    const auto& day = *mAttendanceInfo.at(number);
    // The effect takes the value of the first reward alone, or 0 without one, while the text
    // further down uses the sum with the buff.
    BasePopupManager::Instance().OpenGemEffectPopup(
        day.attendance_item_info.empty() || !day.attendance_item_info.front()
            ? 0
            : day.attendance_item_info.front()->reward_value);
    co_await Seconds(0.1);
    const std::string amount = GetRewardCount(number);
    // No blank after the sum: the reward's sentence goes on right after it, with a particle or "!".
    const std::string text = video ? fmt::format("{0} + {1}", amount, amount) : amount;
    StandAside(*this, BasePopupManager::Instance().OpenRewardPopup(
                          ui::TextTranslator::Translate("{Text_mes_19}"), text, "GEM",
                          Guard([this](PopupRespond respond, const std::any&) {
                              // The board stays under the reward popup and closes only when that
                              // is answered with YES.
                              if (respond == PopupRespond::YES) Close();
                          })));
}

void PopAttend::DoOnClickToGoShop() {
    // With the buff already active the press does nothing, which matches AttendSetting hiding
    // mBuffShop in that case.
    if (BuffOn()) return;
    if (const auto scene = core::BCSceneManager::Instance().TopScene()) scene->RemoveAllWaitLayer();
    BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::PACKAGE);
    Close();
}

void PopAttend::Close() {
    if (const auto layer = GetComponent<core::UILayer>()) layer->OnClickBtClose();
}

void PopAttend::OnDisable() {
    // Both belong to one filling. AttendSetting must run before the board is shown again, as
    // OpenAttendPopup does.
    mCallback = nullptr;
    mAttendanceInfo.clear();
}

// ---- The video offer

void PopAttendVideo::Describe(Schema<PopAttendVideo>& s) {
    QM_FIELD(Text_ItemName);
}

void PopAttendVideo::AttendVideoSetting(std::string_view itemName) {
    Text_ItemName->SetText(itemName);
}

}  // namespace quillmere::popups
