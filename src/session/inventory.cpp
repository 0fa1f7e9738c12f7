/*
 * Attaches a caller's observers to the wallet's values and gathers the subscriptions of one call
 * in one handle. The methods set no value themselves: CacheDataManager mirrors the server's
 * answers into the members, and the observers hear of it from there. The gem amounts are read from
 * the wallet record, the other values are properties or, for the countdowns, come from the base
 * class. The buff flags share one helper, while the roulette countdown is turned into whole
 * seconds on its way to the observer.
 */
#include "session/inventory.h"

#include "engine/base/numbers.h"

namespace quillmere::session {

using engine::CompositeDisposables;
using engine::Observer;
using engine::Tracked;

namespace {

CompositeDisposables ObserveFlag(const engine::Property<bool>& flag, const Tracked& owner,
                                 Observer<bool> observer) {
    CompositeDisposables handle;
    handle.Observe(flag, owner, std::move(observer));
    return handle;
}

}  // namespace

// WalletAmount tells a new observer the amount at once, so the gem observers can run inside this
// call, `gem` before `FreeGem`. Whatever they touch must be ready before the caller subscribes.
CompositeDisposables Inventory::SubscribeMiscs(const Tracked& owner, Observer<int> gemObserver,
                                               Observer<int> freeGemObserver,
                                               Observer<std::string> freeGemDayObserver) const {
    CompositeDisposables handle;
    handle.Observe(gem, owner, std::move(gemObserver));
    handle.Observe(FreeGem, owner, std::move(freeGemObserver));
    handle.Observe(FreeGemDay, owner, std::move(freeGemDayObserver));
    return handle;
}

CompositeDisposables Inventory::SubscribeTicket(const Tracked& owner,
                                                TicketObservers observers) const {
    CompositeDisposables handle;
    handle.Observe(storyAll_Ticket, owner, observers.storyAll);
    handle.Observe(storyTitle_Ticket, owner, observers.storyTitle);
    handle.Observe(dressAll_Ticket, owner, observers.dressAll);
    handle.Observe(dressTitle_Ticket, owner, observers.dressTitle);
    handle.Observe(roulett_Ticket, owner, observers.roulette);
    return handle;
}

CompositeDisposables Inventory::SubscribeBuffChoice(const Tracked& owner,
                                                    Observer<bool> observer) const {
    return ObserveFlag(buff_choice, owner, std::move(observer));
}

CompositeDisposables Inventory::SubscribeBuffAttendReward(const Tracked& owner,
                                                          Observer<bool> observer) const {
    return ObserveFlag(buff_attend_reward, owner, std::move(observer));
}

CompositeDisposables Inventory::SubscribeAllinone(const Tracked& owner,
                                                  Observer<bool> observer) const {
    return ObserveFlag(allinone_buff, owner, std::move(observer));
}

CompositeDisposables Inventory::SubscribeStatus(const Tracked& owner,
                                                StatusObservers observers) const {
    CompositeDisposables handle;
    // The lambda below would count as an observer even when it wraps a missing one, so the test
    // has to come before the wrapping.
    if (observers.roulette) {
        // The fraction is cut off, not rounded: 59.9 seconds arrive as 59 and 0.4 as 0. The lambda
        // holds its own copy of the observer because `observers` ends with this call.
        handle.Add(mRoulette.Subscribe(owner, [observer = observers.roulette](double seconds) {
            observer(engine::TruncateToInt(seconds));
        }));
    }
    handle.Observe(present, owner, observers.present);
    handle.Observe(userStoryFreeGem, owner, observers.userStoryFreeGem);
    handle.Observe(mWaitForFreeTime, owner, observers.waitForFreeTime);
    handle.Observe(shortenCooldownCount, owner, observers.shortenCooldownCount);
    handle.Observe(dailyFreeGemCount, owner, observers.dailyFreeGemCount);
    handle.Observe(dailyFreeGemCompleteList, owner, observers.dailyFreeGemCompleteList);
    handle.Observe(dailyOfferwallCount, owner, observers.dailyOfferwallCount);
    return handle;
}

}  // namespace quillmere::session
