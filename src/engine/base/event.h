#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <vector>

#include "engine/base/ref.h"

namespace quillmere::engine {

namespace detail {

struct Listener {
    Lifeline owner;
    std::source_location place;
    bool disposed = false;

    bool IsLive() const { return !disposed && owner.IsAlive(); }
};

/// The part of an event that does not depend on its arguments.
class ListenerList {
public:
    ListenerList() = default;
    // Listeners belong to one event: a copy of whatever holds the event starts without them.
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    void Add(std::shared_ptr<Listener> listener);
    void Remove(const Tracked& owner);
    void Clear();
    bool IsEmpty() const;
    /// Calls those that listen now. They may add and remove listeners, or destroy the list.
    void Notify(void (*call)(Listener&, void*), void* context) const;

private:
    std::vector<std::shared_ptr<Listener>> mListeners;
};

}  // namespace detail

/// Ends one listener early. Dropping the handle changes nothing: a listener ends with its owner.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::Listener> listener)
        : mListener(std::move(listener)) {}

    void Dispose();
    explicit operator bool() const;

private:
    std::weak_ptr<detail::Listener> mListener;
};

/// Subscriptions that end together.
class SubscriptionGroup {
public:
    SubscriptionGroup() = default;
    SubscriptionGroup(const SubscriptionGroup&) = delete;
    SubscriptionGroup& operator=(const SubscriptionGroup&) = delete;
    ~SubscriptionGroup() { Clear(); }

    void Add(Subscription subscription) { mSubscriptions.push_back(std::move(subscription)); }
    void Clear();

private:
    std::vector<Subscription> mSubscriptions;
};

/// Calls its listeners in the order they were added. Every listener has an owner and ends with it.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    Subscription Add(const Tracked& owner, Handler handler,
                     std::source_location place = std::source_location::current()) const {
        auto entry = std::make_shared<Entry>(
            Entry{{.owner = owner.GetLifeline(), .place = place}, std::move(handler)});
        mListeners.Add(entry);
        return Subscription(entry);
    }
    void Remove(const Tracked& owner) const { mListeners.Remove(owner); }
    void RemoveAllListeners() { mListeners.Clear(); }
    bool HasListeners() const { return !mListeners.IsEmpty(); }

    void Invoke(const Args&... args) const {
        auto call = [&](detail::Listener& listener) {
            static_cast<Entry&>(listener).handler(args...);
        };
        mListeners.Notify([](detail::Listener& listener,
                             void* context) { (*static_cast<decltype(call)*>(context))(listener); },
                          &call);
    }

private:
    struct Entry : detail::Listener {
        Handler handler;
    };
    mutable detail::ListenerList mListeners;
};

}  // namespace quillmere::engine
