/*
 * Works out how many seconds are left of two waits and of the user's subscriptions. Each keeps the
 * moment at which it ends and subtracts the server's clock from it, with zero as the floor. The
 * two waits move when the clock given to Init changes, while subscriptions recompute on the
 * store's timer and on a change of their own times. Observers attach to the subscription objects,
 * so a held object is updated in place instead of being replaced.
 */
#include "session/countdowns.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/debug.h"
#include "session/cache_data_manager.h"

namespace quillmere::session {

using engine::CompositeDisposables;
using engine::Observer;
using engine::Tracked;

namespace {

/// What is left of a wait that ends at `ends`, never below nothing.
double SecondsLeft(double ends, double now) {
    return std::max(0.0, ends - now);
}

}  // namespace

Countdowns::SubscribeProduct::SubscribeProduct(int type, std::int64_t start, std::int64_t end,
                                               bool autoPlay)
    : productType(type), isAutoPlay(autoPlay), startTime(start), endTime(end) {
    // The callbacks capture this, so the object must stay at its address.
    const auto recompute = [this](std::int64_t) { setRemainSubscribeTime(); };
    startTime.Subscribe(*this, recompute);
    endTime.Subscribe(*this, recompute);
    // The timer does nothing for a subscription already at zero; a new endTime brings it back
    // through recompute. With an end of 1000, a clock at 940 gives 60 and one at 1010 gives 0.
    CacheDataManager::Instance().timer.Subscribe(*this, [this](double) {
        if (isValid()) setRemainSubscribeTime();
    });
}

void Countdowns::SubscribeProduct::setRemainSubscribeTime() {
    const double now = CacheDataManager::Instance().serverTimestamp();
    remainTime.Set(SecondsLeft(static_cast<double>(endTime.Get()), now));
}

CompositeDisposables Countdowns::SubscribeProduct::Subscribe(
    const Tracked& owner, Observer<double> remainObserver, Observer<std::int64_t> startObserver,
    Observer<std::int64_t> endObserver) const {
    CompositeDisposables handle;
    handle.Observe(remainTime, owner, std::move(remainObserver));
    handle.Observe(startTime, owner, std::move(startObserver));
    handle.Observe(endTime, owner, std::move(endObserver));
    return handle;
}

void Countdowns::Init(const engine::Property<double>& serverClock) {
    // Only the address is kept, so the clock must outlive its use here.
    mServerClock = &serverClock;
    serverClock.Changed().Add(*this, [this](double) { CountOn(); });
}

double Countdowns::Now() const {
    return mServerClock ? mServerClock->Get() : CacheDataManager::Instance().serverTimestamp();
}

void Countdowns::CountOn() {
    const double now = Now();
    mRoulette.Set(SecondsLeft(mRouletteEnds, now));
    mWaitForFreeTime.Set(SecondsLeft(mWaitForFreeEnds, now));
}

void Countdowns::SetRoulette(double seconds) {
    // The end is stored so that CountOn can derive the rest later: 30 seconds set at 1000 end at
    // 1030, and at 1001 leave 29. The property is set at once, without waiting for the clock to
    // move.
    mRouletteEnds = Now() + seconds;
    mRoulette.Set(std::max(0.0, seconds));
}

void Countdowns::SetWaitForFreeTime(double seconds) {
    mWaitForFreeEnds = Now() + seconds;
    mWaitForFreeTime.Set(std::max(0.0, seconds));
}

void Countdowns::AddOrSetSubscribeProduct(int productType, std::int64_t startTime,
                                          std::int64_t endTime, bool isAutoPlay) {
    if (const auto held = records::FindIn(mSubscribeProducts, productType)) {
        // Set before the times, so that an observer woken by them already finds the new flag.
        held->isAutoPlay = isAutoPlay;
        held->startTime.Set(startTime);
        held->endTime.Set(endTime);
    } else {
        mSubscribeProducts[productType] =
            std::make_shared<SubscribeProduct>(productType, startTime, endTime, isAutoPlay);
    }
}

void Countdowns::AddOrSetSubscribeProduct(std::shared_ptr<SubscribeProduct> product) {
    // The first product of a type is kept as the very object passed in. When the type is already
    // held, the values are copied into the held object, which keeps its observers, and the passed
    // one is not stored.
    if (!mSubscribeProducts.try_emplace(product->productType, product).second) {
        AddOrSetSubscribeProduct(product->productType, product->startTime.Get(),
                                 product->endTime.Get(), product->isAutoPlay);
    }
}

void Countdowns::RemoveSubscribeProduct(int productType) {
    if (mSubscribeProducts.erase(productType) == 0) {
        Debug::LogWarning(fmt::format("{0} : 존재하지 않는 상품 타입 (productType - {1})",
                                      "Inventory", productType));
    }
}

bool Countdowns::hasSubscribe() const {
    return std::ranges::any_of(mSubscribeProducts, [](const auto& entry) {
        return entry.second->isAutoPlay && entry.second->isValid();
    });
}

CompositeDisposables Countdowns::SubscribeSubscribeInfo(
    const Tracked& owner, const std::vector<ProductObservers>& products) {
    CompositeDisposables handle;
    for (const ProductObservers& observers : products) {
        // The placeholder ends at 0, so it has no time left and does not make hasSubscribe true.
        // It also ensures that the look-up below finds an entry.
        if (!mSubscribeProducts.contains(observers.productType))
            AddOrSetSubscribeProduct(observers.productType, 0, 0, false);
        const auto product = mSubscribeProducts.at(observers.productType);
        handle.Add(product->Subscribe(owner, observers.remainTime, observers.startTime,
                                      observers.endTime));
    }
    return handle;
}

}  // namespace quillmere::session
