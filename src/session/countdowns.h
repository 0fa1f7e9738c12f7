#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"

namespace quillmere::session {

/// The part of an inventory that runs out with time: two waits, and the user's subscriptions.
///
/// A wait ends at a moment of the server's clock, and what is left is worked out from that clock
/// whenever it moves: a second on, or set by an answer. So a clock set back or on, or a long frame,
/// moves every wait just as the server has it, and none needs counting again.
class Countdowns : public engine::Tracked {
public:
    /// One subscription of the user, with the time it has left by the server clock.
    class SubscribeProduct final : public engine::Tracked {
    public:
        explicit SubscribeProduct(int type, std::int64_t start = 0, std::int64_t end = 0,
                                  bool autoPlay = false);
        SubscribeProduct(const SubscribeProduct&) = delete;
        SubscribeProduct& operator=(const SubscribeProduct&) = delete;

        int productType;
        bool isAutoPlay;  ///< it renews by itself
        engine::LoudProperty<std::int64_t> startTime;
        engine::LoudProperty<std::int64_t> endTime;
        engine::LoudProperty<double> remainTime;

        bool isValid() const { return remainTime.Get() > 0; }
        void setRemainSubscribeTime();
        engine::CompositeDisposables Subscribe(
            const engine::Tracked& owner, engine::Observer<double> remainObserver,
            engine::Observer<std::int64_t> startObserver = {},
            engine::Observer<std::int64_t> endObserver = {}) const;
    };

    struct ProductObservers {
        int productType = 0;
        engine::Observer<double> remainTime;
        engine::Observer<std::int64_t> startTime;
        engine::Observer<std::int64_t> endTime;
    };

    /// Has the waits follow `serverClock` (Unix seconds). Until then, they stand still.
    void Init(const engine::Property<double>& serverClock);

    // Seconds left, and each wait set to end that many seconds from now by the server's clock
    double roulette() const { return mRoulette.Get(); }
    void SetRoulette(double seconds);
    double waitForFreeTime() const { return mWaitForFreeTime.Get(); }
    void SetWaitForFreeTime(double seconds);

    void AddOrSetSubscribeProduct(int productType, std::int64_t startTime, std::int64_t endTime,
                                  bool isAutoPlay);
    void AddOrSetSubscribeProduct(std::shared_ptr<SubscribeProduct> product);
    void RemoveSubscribeProduct(int productType);
    void ClearSubscribeProducts() { mSubscribeProducts.clear(); }
    /// Whether any subscription renews by itself and has time left.
    bool hasSubscribe() const;

    /// A product not known yet is added with zero times, so that a later answer reaches the
    /// observer.
    engine::CompositeDisposables SubscribeSubscribeInfo(
        const engine::Tracked& owner, const std::vector<ProductObservers>& products);

protected:
    engine::LoudProperty<double> mRoulette;
    engine::LoudProperty<double> mWaitForFreeTime;

private:
    /// The server's clock now: the one followed, or else the store's.
    double Now() const;
    void CountOn();

    const engine::Property<double>* mServerClock = nullptr;
    double mRouletteEnds = 0;
    double mWaitForFreeEnds = 0;
    std::map<int, std::shared_ptr<SubscribeProduct>> mSubscribeProducts;
};

}  // namespace quillmere::session
