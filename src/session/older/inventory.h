#pragma once

#include "session/countdowns.h"
#include "session/inventory.h"

namespace quillmere::session::older {

/// The wallet as the older popups observe it. Nothing starts its countdowns, but its subscriptions
/// run out by the server clock. Any observer may be left out.
class Inventory final : public Countdowns {
public:
    /// A count of the store's inventory (`CacheDataManager::inventory`) under this inventory's
    /// name: it reads and observes it there, and keeps no count of its own, so that the older
    /// popups see what the server last said.
    template <auto Count>
    class StoreCount {
    public:
        int Get() const { return (StoreInventory().*Count).Get(); }
        engine::Subscription Subscribe(
            const engine::Tracked& owner, engine::Event<int>::Handler observer,
            std::source_location place = std::source_location::current()) const {
            return (StoreInventory().*Count).Subscribe(owner, std::move(observer), place);
        }
    };

    struct MiscObservers {
        engine::Observer<int> gem;
        engine::Observer<int> energy;
        engine::Observer<int> energyLimit;  ///< also hears of `energy`
        engine::Observer<int> rentalTickets;
        engine::Observer<int> possessTickets;
    };

    struct StatusObservers {
        engine::Observer<double> roulette;
        engine::Observer<int> present;
        engine::Observer<int> videoGiftCooldown;
        engine::Observer<int> userEnergyLimit;
        engine::Observer<int> userVideoEnergyExchange;
        engine::Observer<int> userStoryFreeGem;
        engine::Observer<double> waitForFreeTime;
        engine::Observer<int> shortenCooldownCount;
        engine::Observer<int> dailyFreeGemCount;
        engine::Observer<int> dailyFreeGemMaxCount;
        engine::Observer<bool> dailyFreeGemComplete;
    };

    StoreCount<&session::Inventory::gem> gem;
    engine::LoudProperty<int> energy;
    engine::LoudProperty<int> rentalTickets;
    engine::LoudProperty<int> possessTickets;
    StoreCount<&session::Inventory::present> present;  ///< the gifts that wait in the gift box
    engine::LoudProperty<int> videoGiftCooldown;
    engine::LoudProperty<int> userEnergyLimit;
    engine::LoudProperty<int> userVideoEnergyExchange;
    engine::LoudProperty<int> userStoryFreeGem;
    engine::LoudProperty<int> shortenCooldownCount;
    engine::LoudProperty<int> dailyFreeGemCount;
    engine::LoudProperty<int> dailyFreeGemMaxCount;
    engine::Property<bool> dailyFreeGemComplete;

    engine::CompositeDisposables SubscribeMiscs(const engine::Tracked& owner,
                                                const MiscObservers& observers) const;
    engine::CompositeDisposables SubscribeStatus(const engine::Tracked& owner,
                                                 const StatusObservers& observers) const;
    engine::CompositeDisposables SubscribeAll(const engine::Tracked& owner,
                                              const MiscObservers& miscs,
                                              const StatusObservers& status,
                                              const std::vector<ProductObservers>& products);

private:
    static const session::Inventory& StoreInventory();
};

}  // namespace quillmere::session::older
