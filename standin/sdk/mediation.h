#pragma once

#include <mutex>

#include "engine/base/ref.h"
#include "platform/ads/ad_mediation.h"

namespace quillmere::standin {
class Sdk;
}

namespace quillmere::standin::native {

/// The ad mediation, with the publisher's house ads. Like the real one it calls back on another
/// thread; the frame waits for that thread, so that a run can be repeated exactly.
class Mediation final : public platform::AdMediation, public engine::Tracked {
public:
    explicit Mediation(Sdk& sdk);

    void Initialize(Configuration configuration, std::function<void(int)> completed) override;
    std::shared_ptr<platform::MediationAd> CreateAd(
        platform::AdUnit unit, std::function<void(const platform::AdEvent&)> listener) override;

    void SetConsentState(int consentState) override { mConsentState = consentState; }
    int GetConsentState() const override { return mConsentState; }
    std::string GetPrivacyPolicyURL() const override { return ""; }

    void RunOnMainThread(std::function<void()> work) override;

private:
    class Ad;
    using Queue = std::vector<std::function<void()>>;

    void RunQueues();

    Sdk& mSdk;
    int mConsentState = 0;
    Queue mForAdThread;
    std::mutex mLock;
    Queue mForMainThread;
};

}  // namespace quillmere::standin::native
