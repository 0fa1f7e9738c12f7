#pragma once

#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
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
/// The server draws the prize; the wheel only stops where it says.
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

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void RouletteDataCallBack(const records::RouletteGroupData& wheel);
    void ShowAD();
    void OnPrize(const records::RouletteData& prize);
    engine::Task<> RewardRoulette(records::RouletteData prize);

    engine::Ref<engine::Text> Text_Tip;
    std::vector<engine::Ref<engine::Text>> Text_Reward;
    engine::Ref<engine::Object> mRoulette;
    engine::Ref<engine::Animation> mAni;
    engine::Ref<engine::Text> Text_Ticket;
    std::vector<engine::Ref<engine::Object>> Title_Particle;
    engine::Ref<engine::Object> mBtnProbability;

    bool mRewardLock = false;
    bool mRouletteStart = false;
    /// A spin is on its way to the server, from the tap to the answer.
    bool mSpinning = false;
    double mRouletteTime = 0;
    int mHours = 0;
    int mTicketCount = 0;
    engine::CompositeDisposables mTicketSubscription;
    engine::Subscription mTimerSubscription;
};

}  // namespace quillmere::popups
