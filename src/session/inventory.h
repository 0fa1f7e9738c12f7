#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/base/log.h"
#include "engine/base/reactive.h"
#include "session/countdowns.h"

namespace quillmere::session {

class CacheDataManager;

/// An amount that the wallet record holds (`CacheDataManager::userWealthData`), to read and to
/// observe. It keeps no count of its own, so that no path can change it and leave the record as
/// it was: `Get` reads the record, and only the store tells the observers, each time it takes
/// goods in.
class WalletAmount {
public:
    explicit WalletAmount(std::function<int()> read) : mRead(std::move(read)) {}
    WalletAmount(const WalletAmount&) = delete;
    WalletAmount& operator=(const WalletAmount&) = delete;

    int Get() const { return mRead(); }
    /// Tells the observer the amount at once, and again whenever the store takes goods in.
    engine::Subscription Subscribe(
        const engine::Tracked& owner, engine::Event<int>::Handler observer,
        std::source_location place = std::source_location::current()) const {
        engine::Subscription subscription = mChanged.Add(owner, observer, place);
        engine::Contain([&] { observer(Get()); }, place);
        return subscription;
    }

private:
    friend class CacheDataManager;
    void Notify() const { mChanged.Invoke(Get()); }

    std::function<int()> mRead;
    engine::Event<int> mChanged;
};

/// The user's wallet, tickets, buffs and subscriptions as values to observe. CacheDataManager owns
/// it and mirrors the server's answers into it; the gems it reads from the wallet record. Numbers
/// notify on every assignment, flags and texts only on a change. In the Subscribe operations any
/// observer may be left out.
class Inventory final : public Countdowns {
public:
    /// `gems` and `freeGems` read the wallet record.
    Inventory(std::function<int()> gems, std::function<int()> freeGems)
        : gem(std::move(gems)), FreeGem(std::move(freeGems)) {}

    /// Which daily video rewards were taken, by "reward_receive_flag_3" to
    /// "reward_receive_flag_15". Empty until the server has told.
    using Milestones = std::map<std::string, bool>;

    struct TicketObservers {
        engine::Observer<int> storyAll;
        engine::Observer<int> storyTitle;
        engine::Observer<int> dressAll;
        engine::Observer<int> dressTitle;
        engine::Observer<int> roulette;
    };

    struct StatusObservers {
        engine::Observer<int> roulette;  ///< whole seconds
        engine::Observer<int> present;
        engine::Observer<int> userStoryFreeGem;
        engine::Observer<double> waitForFreeTime;
        engine::Observer<int> shortenCooldownCount;
        engine::Observer<int> dailyFreeGemCount;
        engine::Observer<Milestones> dailyFreeGemCompleteList;
        engine::Observer<int> dailyOfferwallCount;
    };

    WalletAmount gem;  ///< paid and free together; none without paid gems
    WalletAmount FreeGem;
    engine::Property<std::string> FreeGemDay;  ///< when the earliest free gems expire
    engine::LoudProperty<int> roulett_Ticket;
    engine::LoudProperty<int> storyAll_Ticket;
    engine::LoudProperty<int> storyTitle_Ticket;
    engine::LoudProperty<int> dressAll_Ticket;
    engine::LoudProperty<int> dressTitle_Ticket;
    engine::Property<bool> buff_choice;
    engine::Property<bool> buff_attend_reward;
    engine::Property<bool> allinone_buff;
    engine::LoudProperty<int> present;  ///< gifts waiting in the gift box
    engine::LoudProperty<int> userStoryFreeGem;
    engine::LoudProperty<int> shortenCooldownCount;
    engine::LoudProperty<int> dailyFreeGemCount;
    engine::LoudProperty<Milestones> dailyFreeGemCompleteList;
    engine::LoudProperty<int> dailyOfferwallCount;
    std::vector<std::int64_t> user_sns_event_list;  ///< social events already rewarded

    engine::CompositeDisposables SubscribeMiscs(
        const engine::Tracked& owner, engine::Observer<int> gemObserver,
        engine::Observer<int> freeGemObserver = {},
        engine::Observer<std::string> freeGemDayObserver = {}) const;
    engine::CompositeDisposables SubscribeTicket(const engine::Tracked& owner,
                                                 TicketObservers observers) const;
    engine::CompositeDisposables SubscribeBuffChoice(const engine::Tracked& owner,
                                                     engine::Observer<bool> observer) const;
    engine::CompositeDisposables SubscribeBuffAttendReward(const engine::Tracked& owner,
                                                           engine::Observer<bool> observer) const;
    engine::CompositeDisposables SubscribeAllinone(const engine::Tracked& owner,
                                                   engine::Observer<bool> observer) const;
    engine::CompositeDisposables SubscribeStatus(const engine::Tracked& owner,
                                                 StatusObservers observers) const;
};

}  // namespace quillmere::session
