/*
 * Gathers the game's callbacks for one ad, each in a slot that stays empty until it is set. A
 * caller chains the builder's setters, which all go through one template that fills a slot and
 * returns the builder, then copies the finished set out.
 */
#pragma once

#include <functional>
#include <utility>

namespace quillmere::platform {

/// What the game wants to hear about one ad. These run on the mediation SDK's thread.
struct EventHandlers {
    // Only declared here: it holds an EventHandlers by value, so its definition must wait until
    // that struct is complete.
    class Builder;

    std::function<void()> onAdLoaded;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void(int errorCode)> onAdFailedToLoad;
    std::function<void()> onAdFailedToShow;
    std::function<void()> onAdReward;
    std::function<void()> onAdClick;
    std::function<void(double ecpm)> onPaidEvent;
};

class EventHandlers::Builder {
public:
    template <class... Arguments>
    using Handler = std::function<void(Arguments...)>;

    Builder& OnAdLoaded(Handler<> handler) { return Set(eventHandlers.onAdLoaded, handler); }
    Builder& OnAdOpening(Handler<> handler) { return Set(eventHandlers.onAdOpening, handler); }
    Builder& OnAdClosed(Handler<> handler) { return Set(eventHandlers.onAdClosed, handler); }
    Builder& OnAdFailedToLoad(Handler<int> handler) {
        return Set(eventHandlers.onAdFailedToLoad, handler);
    }
    Builder& OnAdFailedToShow(Handler<> handler) {
        return Set(eventHandlers.onAdFailedToShow, handler);
    }
    Builder& OnAdReward(Handler<> handler) { return Set(eventHandlers.onAdReward, handler); }
    Builder& OnAdClick(Handler<> handler) { return Set(eventHandlers.onAdClick, handler); }
    Builder& OnPaidEvent(Handler<double> handler) {
        return Set(eventHandlers.onPaidEvent, handler);
    }

    // Returns a copy, so changing the builder afterwards leaves a set already handed out as it
    // was.
    EventHandlers Build() const { return eventHandlers; }

private:
    template <class T>
    Builder& Set(T& slot, T& handler) {
        // Setting the same event twice keeps only the later handler.
        slot = std::move(handler);
        return *this;
    }

    EventHandlers eventHandlers;
};

}  // namespace quillmere::platform
