#include "engine/base/event.h"

#include <algorithm>

namespace quillmere::engine {
namespace detail {

void ListenerList::Add(std::shared_ptr<Listener> listener) {
    std::erase_if(mListeners, [](const auto& old) { return !old->IsLive(); });
    mListeners.push_back(std::move(listener));
}

void ListenerList::Remove(const Tracked& owner) {
    for (const auto& listener : mListeners) {
        if (listener->owner == owner.GetLifeline()) listener->disposed = true;
    }
}

void ListenerList::Clear() {
    for (const auto& listener : mListeners) listener->disposed = true;
    mListeners.clear();
}

bool ListenerList::IsEmpty() const {
    return std::ranges::none_of(mListeners, &Listener::IsLive);
}

void ListenerList::Notify(void (*call)(Listener&, void*), void* context) const {
    if (mListeners.empty()) return;
    const auto snapshot = mListeners;
    for (const auto& listener : snapshot) {
        if (listener->IsLive()) Contain([&] { call(*listener, context); }, listener->place);
    }
}

}  // namespace detail

void Subscription::Dispose() {
    if (const auto listener = mListener.lock()) listener->disposed = true;
}

Subscription::operator bool() const {
    const auto listener = mListener.lock();
    return listener && listener->IsLive();
}

void SubscriptionGroup::Clear() {
    for (Subscription& subscription : mSubscriptions) subscription.Dispose();
    mSubscriptions.clear();
}

}  // namespace quillmere::engine
