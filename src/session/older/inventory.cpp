/*
 * Attaches the older popups' observers to the older inventory and returns the subscriptions in one
 * handle. The gems and the gift count are passed through to the inventory in CacheDataManager, so
 * those observers follow the store's values, while the other counts are members that must be set
 * on this object. SubscribeAll joins the two groups with the product subscriptions.
 */
#include "session/older/inventory.h"

#include "session/cache_data_manager.h"

namespace quillmere::session::older {

using engine::CompositeDisposables;
using engine::Tracked;

// Looked up anew on each call, so no reference to the store is kept here. It is static because a
// StoreCount has no pointer to the inventory around it.
const session::Inventory& Inventory::StoreInventory() {
    return CacheDataManager::Instance().inventory;
}

CompositeDisposables Inventory::SubscribeMiscs(const Tracked& owner,
                                               const MiscObservers& observers) const {
    CompositeDisposables handle;
    handle.Observe(gem, owner, observers.gem);
    handle.Observe(energy, owner, observers.energy);
    handle.Observe(energy, owner, observers.energyLimit);
    handle.Observe(rentalTickets, owner, observers.rentalTickets);
    handle.Observe(possessTickets, owner, observers.possessTickets);
    return handle;
}

CompositeDisposables Inventory::SubscribeStatus(const Tracked& owner,
                                                const StatusObservers& observers) const {
    CompositeDisposables handle;
    // Passed on as a double with its fraction, where session::Inventory hands its roulette
    // observer whole seconds.
    handle.Observe(mRoulette, owner, observers.roulette);
    handle.Observe(present, owner, observers.present);
    handle.Observe(videoGiftCooldown, owner, observers.videoGiftCooldown);
    handle.Observe(userEnergyLimit, owner, observers.userEnergyLimit);
    handle.Observe(userVideoEnergyExchange, owner, observers.userVideoEnergyExchange);
    handle.Observe(userStoryFreeGem, owner, observers.userStoryFreeGem);
    handle.Observe(mWaitForFreeTime, owner, observers.waitForFreeTime);
    handle.Observe(shortenCooldownCount, owner, observers.shortenCooldownCount);
    handle.Observe(dailyFreeGemCount, owner, observers.dailyFreeGemCount);
    handle.Observe(dailyFreeGemMaxCount, owner, observers.dailyFreeGemMaxCount);
    handle.Observe(dailyFreeGemComplete, owner, observers.dailyFreeGemComplete);
    return handle;
}

CompositeDisposables Inventory::SubscribeAll(const Tracked& owner, const MiscObservers& miscs,
                                             const StatusObservers& status,
                                             const std::vector<ProductObservers>& products) {
    // The first group's handle takes in the other two, so the caller has a single handle for
    // everything subscribed here.
    CompositeDisposables handle = SubscribeMiscs(owner, miscs);
    handle.Add(SubscribeStatus(owner, status));
    handle.Add(SubscribeSubscribeInfo(owner, products));
    return handle;
}

}  // namespace quillmere::session::older
