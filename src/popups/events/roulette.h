#pragma once

#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
class Button;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct RouletteData;
struct RouletteGroupData;
}  // namespace quillmere::records

namespace quillmere::popups {

/// "hh:mm:ss" of a countdown, its hours counted in full so that a wait of more than a day shows.
std::string RouletteCountdown(double seconds);

/// The free roulette: a wheel that a video spins when the free spin is back or a ticket is held.
/// The server draws the prize; the wheel only stops where it says, and starts turning once the
/// video that paid for it has closed, so that the player sees it turn.
class PopRoulette final : public engine::Component {
public:
    static void Describe(engine::Schema<PopRoulette>& s);

    void RouletteTimeText();
    void RouletteStartCheck();
    void OnClick_Start();
    void OnClick_Probability();
    /// The video has paid for a spin: asks the server for the prize.
    void RouletteVideoCallBack();

    bool IsLocked() const { return mRewardLock; }
    /// The rewarded video has gone: a prize that is waiting for it turns the wheel now.
    void OnVideoClosed();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void RouletteDataCallBack(const records::RouletteGroupData& wheel);
    void ShowAD();
    void OnPrize(const records::RouletteData& prize);
    engine::Task<> RewardRoulette(records::RouletteData prize);
    /// The button says what a tap does now: spin for the free spin or for a ticket, wait, or
    /// nothing while a spin is on its way.
    void ShowSpinButton();
    /// A wait longer than the period is one that a clock set back since the last spin made.
    bool IsClockBehind() const;
    std::string FreeSpinReturns() const;

    engine::Ref<engine::Text> Text_Tip;
    std::vector<engine::Ref<engine::Text>> Text_Reward;
    engine::Ref<engine::Object> mRoulette;
    engine::Ref<engine::Animation> mAni;
    engine::Ref<engine::Text> Text_Ticket;
    std::vector<engine::Ref<engine::Object>> Title_Particle;
    engine::Ref<engine::Object> mBtnProbability;
    engine::Ref<engine::Button> mBtnSpin;
    engine::Ref<engine::Text> mSpinLabel;

    bool mRewardLock = false;
    bool mRouletteStart = false;
    /// A spin is on its way to the server, from the tap to the answer.
    bool mSpinning = false;
    /// The video that paid for a spin is still in front of the wheel.
    bool mWatching = false;
    bool mVideoGone = false;
    double mRouletteTime = 0;
    int mHours = 0;
    double mPeriodSeconds = 0;
    int mTicketCount = 0;
    engine::CompositeDisposables mTicketSubscription;
    engine::Subscription mTimerSubscription;
};

}  // namespace quillmere::popups
