/*
 * Runs the roulette popup: who may spin, the video that pays, the request for the prize and the
 * turning of the wheel. OnClick_Start checks the wait and the tickets and opens the question; a
 * YES leads to ShowAD, then RouletteVideoCallBack, OnPrize and RewardRoulette. Three flags mark
 * the stages, mWatching for the video, mSpinning for the request and mRewardLock for the prize,
 * and while one is set no new spin starts. Ticket and timer subscriptions keep the texts and the
 * button current while the popup is open.
 */
#include "popups/events/roulette.h"

#include "core/audio/audio_manager.h"
#include "core/constants.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/open_page.h"
#include "popups/basic/stand_aside.h"
#include "popups/main_popup.h"
#include "popups/push/push_manager.h"
#include "records/commerce/wealth_data.h"
#include "records/events/gift_data.h"
#include "records/service_time.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using core::PopupRespond;
using session::Store;
using ui::TextTranslator;

QM_COMPONENT(PopRoulette);
QM_POPUP(PopRoulette, "Popup_Roulette", "popups/Roulette", Panel::Lobby);

/// The question before a spin, which a video pays for, and a ticket too while the free spin is
/// away.
class PopRouletteVideo final : public Component {
public:
    static void Describe(Schema<PopRouletteVideo>& s) { QM_FIELD(Text_mes); }

    // Must be called before each opening, since the text depends on whether this spin would cost a
    // ticket.
    void Fill(bool withTicket) {
        Text_mes->SetText(TextTranslator::Translate(withTicket ? "{Text_roulette_video_body_ticket}"
                                                               : "{Text_roulette_video_body}"));
    }

private:
    Ref<Text> Text_mes;
};
QM_COMPONENT(PopRouletteVideo);
QM_POPUP(PopRouletteVideo, "Popup_RouletteVideo", "popups/RouletteVideo", Panel::Safe);

std::string RouletteCountdown(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::max(seconds, 0.0));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

void MainPopup::OpenRoulettePopup() {
    OpenPopup(Provide<PopRoulette>()->GetObject());
}

Ref<core::UILayer> BasePopupManager::OpenRouletteVideoPopup(CALLBACK callback) {
    return OpenPopup(Provide<PopRouletteVideo>()->GetObject(), std::move(callback));
}

void PopRoulette::Describe(Schema<PopRoulette>& s) {
    QM_FIELD(Text_Tip);
    QM_FIELD(Text_Reward);
    QM_FIELD(mRoulette);
    QM_FIELD(mAni);
    QM_FIELD(Text_Ticket);
    QM_FIELD(Title_Particle);
    QM_FIELD(mBtnProbability);
    QM_FIELD(mBtnSpin);
    QM_FIELD(mSpinLabel);
    QM_METHOD(OnClick_Start);
    QM_METHOD(OnClick_Probability);
}

void PopRoulette::OnCreate() {
    // The period comes from the goods record in seconds, so 14,400 shows as 4 hours. Without a
    // record both values are 0, which also keeps IsClockBehind from being true.
    const auto goods = Store().GetItemGoods(0, Enums::GoodsType::roulette);
    mHours = goods ? goods->charge_time / 3600 : 0;
    mPeriodSeconds = goods ? goods->charge_time : 0;
    Text_Tip->SetText(ui::Phrase("{Text_mes_38}", mHours));
    mRouletteTime = Store().inventory.roulette();
    RouletteTimeText();
    mTicketCount = Store().inventory.roulett_Ticket.Get();
    Text_Ticket->SetText(std::to_string(mTicketCount));
    net::NetworkManager::Instance().RouletteData(
        Guard([this](const net::Result<records::Ptr<records::RouletteGroupData>>& answer) {
            if (answer && answer.value) RouletteDataCallBack(*answer.value);
        }));
    for (const auto& particle : Title_Particle) particle->SetActive(!Store().isGlobal());
    mBtnProbability->SetActive(!Store().isGlobal());
}

// A popup closed in the middle of a spin may have left flags set and the wheel turned, so every
// opening starts from a clean state. This is also what lifts the lock left by a slot that the
// wheel does not have.
void PopRoulette::OnEnable() {
    mRewardLock = false;
    mSpinning = false;
    mWatching = false;
    mRoulette->GetTransform().SetRotation(0);
    mTicketSubscription = Store().inventory.SubscribeTicket(*this, {.roulette = [this](int count) {
        mTicketCount = count;
        Text_Ticket->SetText(std::to_string(count));
        RouletteStartCheck();
    }});
    // Each tick reads the wait from the inventory again instead of counting down here, so a change
    // made elsewhere shows at the next tick.
    mTimerSubscription = Store().timer.Subscribe(*this, [this](double) {
        mRouletteTime = Store().inventory.roulette();
        RouletteTimeText();
    });
}

// Ends what OnEnable subscribed, so a closed popup gets no updates and a reopened one is not
// subscribed twice, and stops the sound that RewardRoulette may have started.
void PopRoulette::OnDisable() {
    mTicketSubscription.Dispose();
    mTimerSubscription.Dispose();
    core::AudioManager::LocalSoundStop();
}

void PopRoulette::RouletteDataCallBack(const records::RouletteGroupData& wheel) {
    RouletteStartCheck();
    // Entry i of the list labels slot i, the same index that picks the clip in OnPrize. The
    // shorter of the two lengths ends the loop, and a null entry leaves its label as it was.
    for (int i = 0; i < std::ssize(wheel.list) && i < std::ssize(Text_Reward); ++i) {
        if (wheel.list[i]) Text_Reward[i]->SetText(std::to_string(wheel.list[i]->rewardValue));
    }
}

void PopRoulette::RouletteStartCheck() {
    mRouletteTime = Store().inventory.roulette();
    // Either way to pay is enough: a wait of 120 seconds with no ticket refuses the spin, with one
    // ticket it allows it, and a wait of 0 needs no ticket.
    mRouletteStart = mRouletteTime <= 0 || mTicketCount > 0;
    ShowSpinButton();
}

// A running wait shows a countdown, or a date when the clock is behind. Only the branch at zero
// works out mRouletteStart again, which is why OnClick_Start does so itself before it relies on
// it.
void PopRoulette::RouletteTimeText() {
    if (mRouletteTime > 0) {
        Text_Tip->SetText(IsClockBehind()
                              ? ui::Phrase("{Text_roulette_back_on}", FreeSpinReturns())
                              : ui::Phrase("{Text_mes_39_2}", RouletteCountdown(mRouletteTime)));
        return ShowSpinButton();
    }
    // At zero the period shows again, whether or not a ticket is held.
    RouletteStartCheck();
    Text_Tip->SetText(ui::Phrase("{Text_mes_38}", mHours));
}

// With a period of 14,400 seconds a wait of exactly 14,400 is normal, as right after a spin, while
// 20,000 is not. A period of 0 is unknown and never counts.
bool PopRoulette::IsClockBehind() const {
    return mPeriodSeconds > 0 && mRouletteTime > mPeriodSeconds;
}

std::string PopRoulette::FreeSpinReturns() const {
    return records::ServiceTime(Store().serverTimestamp() + mRouletteTime)
        .ToString("yyyy.MM.dd HH:mm");
}

void PopRoulette::ShowSpinButton() {
    if (!mSpinLabel) return;
    // Busy comes before everything else, then the free spin before a ticket, matching the order in
    // which the server spends them. A button that says wait stays tappable, so that a tap can
    // reach the toast in OnClick_Start. Without a label the method has already returned and the
    // button is left alone.
    const bool busy = mSpinning || mWatching || mRewardLock;
    if (mBtnSpin) mBtnSpin->SetInteractable(!busy);
    const char* key = busy                 ? "{Text_roulette_spinning}"
                      : mRouletteTime <= 0 ? "{Text_roulette_spin}"
                      : mTicketCount > 0   ? "{Text_roulette_spin_ticket}"
                                           : "{Text_roulette_spin_wait}";
    mSpinLabel->SetText(TextTranslator::Translate(key));
}

void PopRoulette::OnClick_Start() {
    // The flags are tested here too, since the button may be missing or may not have been dimmed.
    if ((mAni && mAni->IsPlaying()) || mRewardLock || mSpinning || mWatching) return;
    RouletteStartCheck();
    if (!mRouletteStart) {
        core::UIControlManager::Instance().ShowToast(
            IsClockBehind() ? ui::Phrase("{Text_roulette_clock_behind}", FreeSpinReturns())
                            : TextTranslator::Translate("{Text_mes_39_1}"));
        return;
    }
    // The server spends the free spin first, and a ticket only while the free spin is away.
    auto& popups = BasePopupManager::Instance();
    // Past the check above, a wait over zero means that a ticket is held, so this one comparison
    // tells which text applies.
    popups.Provide<PopRouletteVideo>()->Fill(mRouletteTime > 0);
    StandAside(*this,
               popups.OpenRouletteVideoPopup(Guard([this](PopupRespond respond, const std::any&) {
                   if (respond == PopupRespond::YES) ShowAD();
               })));
}

void PopRoulette::ShowAD() {
    // Reset for each video, or the closing of the last one would count for this one. If the reward
    // comes first, mWatching turns true and the closing clears it; if the closing comes first,
    // mVideoGone is already true and mWatching stays false, so the wheel does not wait for a
    // closing that is past.
    mVideoGone = false;
    // The video still covers the wheel once it has paid, until it closes; some close first.
    const auto earned = Guard([this](bool paid) {
        if (!paid) return;
        mWatching = !mVideoGone;
        RouletteVideoCallBack();
    });
    const auto gone = Guard([this] { OnVideoClosed(); });
    // The same handler serves all three remaining callbacks, so whichever of them arrives releases
    // the wheel.
    platform::QuillmereGoogleAdMobManager::Instance().ShowRewardedAD(earned, gone, gone, gone);
}

void PopRoulette::OnVideoClosed() {
    mVideoGone = true;
    // RewardRoulette waits on this flag; while it stays set a drawn prize is held back and the
    // button stays dimmed.
    mWatching = false;
    ShowSpinButton();
}

void PopRoulette::RouletteVideoCallBack() {
    // A second call before the answer would request a second prize.
    if (mSpinning) return;
    mSpinning = true;
    ShowSpinButton();
    net::NetworkManager::Instance().RouletteObtain(
        Guard([this](const net::Result<records::Ptr<records::RouletteData>>& answer) {
            // Cleared before OnPrize, which sets mRewardLock at once, so the button stays busy on
            // success. On failure nothing else is locked and the button comes back.
            mSpinning = false;
            if (answer && answer.value) return OnPrize(*answer.value);
            ShowSpinButton();
        }));
}

void PopRoulette::OnPrize(const records::RouletteData& prize) {
    // Set before RouletteStartCheck, which redraws the button and would otherwise offer the next
    // spin while this prize is still to be shown.
    mRewardLock = true;
    RouletteStartCheck();
    const std::string clip = Format("Roulette_Ani_{0}", prize.rewardIndex);
    // A slot that the wheel does not have is told, and the wheel stays locked until the popup
    // opens again: the prize itself has reached the wallet all the same.
    if (prize.rewardIndex < 0 || prize.rewardIndex >= std::ssize(Text_Reward) ||
        !mAni->HasClip(clip)) {
        core::UIControlManager::Instance().ShowToast("Reward Index Error");
        return;
    }
    PushManager::Instance().SetRoulettePush();
    StartTask(RewardRoulette(prize));
}

// The prize is taken by value because this task outlives the answer that brought it.
Task<> PopRoulette::RewardRoulette(records::RouletteData prize) {
    // The answer comes while the video still covers the wheel, which turns once it has gone.
    while (mWatching) co_await NextFrame();
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::roulette);
    mAni->Play(Format("Roulette_Ani_{0}", prize.rewardIndex));
    while (mAni->IsPlaying()) co_await Seconds(1);
    // The wheel is polled once a second, so the reward popup can follow its stop by up to about a
    // second.
    StandAside(*this, BasePopupManager::Instance().OpenRewardPopup(
                          TextTranslator::Translate("{Text_mes_40}"),
                          Format("{0} {1}", prize.rewardValue,
                                 Store().GetLocalizationData(prize.rewardDesc)),
                          prize.rewardType, [](PopupRespond, const std::any&) {}));
    // The lock holds for another half second after the reward popup is opened, and the button is
    // redrawn only once the lock is off, because ShowSpinButton reads it.
    co_await Seconds(0.5);
    mRewardLock = false;
    ShowSpinButton();
}

void PopRoulette::OnClick_Probability() {
    OpenPage(core::Constants::PROBABILITY_URL());
}

}  // namespace quillmere::popups
