/*
 * Serves house ads by way of two queues, which the input phase of each frame empties. An ad's load
 * or show only queues events; the frame later runs each event on a thread of its own and waits for
 * it, so listeners are called off the main thread, yet in the order queued. Work that a listener
 * posts for the main thread then runs in the same pass. Planned failures and the load counter live
 * in the Sdk object, which tests set and read.
 */
#include "standin/sdk/mediation.h"

#include <atomic>
#include <future>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "standin/sdk/sdk.h"
#include "standin/sdk/sdk_view.h"

namespace quillmere::standin::native {
namespace {

using platform::AdEvent;
using platform::AdFormat;
using Kind = AdEvent::Kind;

constexpr int kNoFill = 3;
constexpr double kEcpm = 1.5;

/// Counts a planned failure off, if there is one.
bool TakeFailure(int& planned) {
    // With 2 planned, two calls return true and leave 1 and then 0; the third returns false and
    // the count stays at 0.
    if (planned <= 0) return false;
    --planned;
    return true;
}

}  // namespace

class Mediation::Ad final : public platform::MediationAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(Mediation& mediation, AdFormat format, std::function<void(const AdEvent&)> listener)
        : mMediation(mediation), mFormat(format), mListener(std::move(listener)) {}

    void Load() override {
        ++mMediation.mSdk.adLoads;
        const bool fails = TakeFailure(mMediation.mSdk.failingAdLoads);
        Emit(fails ? AdEvent{Kind::FailedToLoad, kNoFill} : AdEvent{Kind::Loaded});
    }

    bool IsLoaded() const override { return mLoaded; }

    void Show() override {
        // The exchange uses up the loaded ad, so showing it again needs another load. It is tested
        // first, so an ad that was not loaded leaves the planned failures as they are.
        if (!mLoaded.exchange(false) || TakeFailure(mMediation.mSdk.failingAdShows)) {
            return Emit({mFormat == AdFormat::RewardVideo ? Kind::FailedToShow : Kind::Closed});
        }
        Emit({Kind::Shown});
        Emit({.kind = Kind::Paid, .ecpm = kEcpm});

        // The view keeps the ad alive, since the game lets go of it now.
        const auto self = shared_from_this();
        // Where the view cannot open, the callback runs before Open returns, so Closed still
        // follows Shown and Paid in the queue.
        const auto view =
            SdkView::Open(mFormat == AdFormat::RewardVideo ? "RewardedVideo" : "Interstitial",
                          [self](const std::string&) { self->Emit({Kind::Closed}); });
        if (const auto video = view ? view->GetComponent<VideoView>() : nullptr) {
            if (mFormat == AdFormat::RewardVideo) {
                video->Play([self] { self->Emit({Kind::Rewarded}); });
            } else {
                video->Play({});
            }
        }
    }

    void Destroy() override {
        mDestroyed = true;
        mLoaded = false;
    }

private:
    void Emit(AdEvent event) {
        // The queued callback owns the ad and looks at mDestroyed only when it runs, so an event
        // queued before Destroy is dropped after it. mLoaded is set before the listener is told,
        // so the listener may show the ad at once.
        mMediation.mForAdThread.push_back([self = shared_from_this(), event] {
            if (self->mDestroyed) return;
            if (event.kind == Kind::Loaded) self->mLoaded = true;
            self->mListener(event);
        });
    }

    Mediation& mMediation;
    const AdFormat mFormat;
    const std::function<void(const AdEvent&)> mListener;
    std::atomic<bool> mLoaded = false;
    std::atomic<bool> mDestroyed = false;
};

Mediation::Mediation(Sdk& sdk) : mSdk(sdk) {
    engine::World::Current().On(engine::Phase::Input).Add(*this, [this] { RunQueues(); });
}

void Mediation::Initialize(Configuration configuration, std::function<void(int)> completed) {
    switch (configuration.consentMode) {
        case ConsentMode::Unknown: mConsentState = 0; break;
        case ConsentMode::Denied: mConsentState = 2; break;
        case ConsentMode::Confirmed: mConsentState = 3; break;
        // House ads track nobody, so there is never a form to show.
        default: mConsentState = 1; break;
    }
    // The state is copied here, so a later SetConsentState does not change what the callback
    // reports.
    mForAdThread.push_back([completed, state = mConsentState] { completed(state); });
}

std::shared_ptr<platform::MediationAd> Mediation::CreateAd(
    platform::AdUnit unit, std::function<void(const AdEvent&)> listener) {
    return std::make_shared<Ad>(*this, unit.format, std::move(listener));
}

void Mediation::RunOnMainThread(std::function<void()> work) {
    const std::scoped_lock lock(mLock);
    mForMainThread.push_back(std::move(work));
}

void Mediation::RunQueues() {
    // The queue is emptied before the loop, so events that a listener adds wait for the next
    // frame. get() throws again, on this thread, what the callback threw.
    for (const auto& callback : std::exchange(mForAdThread, {})) {
        engine::Contain([&] { std::async(std::launch::async, std::cref(callback)).get(); });
    }

    std::unique_lock lock(mLock);
    const Queue posted = std::exchange(mForMainThread, {});
    // Work may call RunOnMainThread again, which takes this same lock, so it must be free by then.
    lock.unlock();
    for (const auto& work : posted) engine::Contain(work);
}

}  // namespace quillmere::standin::native
