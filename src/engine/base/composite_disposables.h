#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/event.h"

namespace quillmere::engine {

template <class... Args>
using Observer = std::function<void(const Args&...)>;

/// One handle for several subscriptions. As with a single one, dropping it changes nothing.
class CompositeDisposables {
public:
    void Add(Subscription subscription) { mSubscriptions.push_back(std::move(subscription)); }
    void Add(const CompositeDisposables& other) {
        for (const Subscription& subscription : other.mSubscriptions) Add(subscription);
    }

    /// Subscribes `observer` to a property, unless it is empty.
    template <class Source, class Handler>
    void Observe(const Source& property, const Tracked& owner, Handler observer) {
        if (observer) Add(property.Subscribe(owner, std::move(observer)));
    }

    void Dispose() {
        for (Subscription& subscription : std::exchange(mSubscriptions, {})) subscription.Dispose();
    }

private:
    std::vector<Subscription> mSubscriptions;
};

}  // namespace quillmere::engine
