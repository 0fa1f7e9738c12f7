#pragma once

#include <chrono>

#include <atomic>
#include <map>

#include "platform/native_layer.h"
#include "standin/sdk/auth_service.h"

namespace quillmere::standin::native {

/// The native side of the bridge: reads each request, and delivers the answers on the next frame.
class NativeSdk final : public platform::NativeLayer, public engine::Tracked {
public:
    explicit NativeSdk(Sdk& sdk);

    std::optional<std::string> CallStatic(std::string_view className, std::string_view method,
                                          const std::vector<Argument>& arguments) override;

    void Fail(const std::string& operation, Result result, int count);
    AuthService& Auth() { return mAuth; }

private:
    struct Fault {
        Result result;
        int count = 0;
    };

    Json Serve(const Call& call);
    void Deliver();
    /// Shows the notifications that have come due, as the phone would over the game.
    void ShowDuePushes();

    // Each gives the synchronous answer, or none for an operation that it does not serve.
    std::optional<Json> Route(const Call& call);
    std::optional<Json> ServeConfiguration(const Call& call);
    std::optional<Json> ServePromotion(const Call& call);
    std::optional<Json> ServePush(const Call& call);
    std::optional<Json> ServeAnalytics(const Call& call);

    Sdk& mSdk;
    Store mStore;
    AuthService mAuth{mSdk, mStore};
    std::shared_ptr<Outbox> mOutbox = std::make_shared<Outbox>();
    std::map<std::string, Fault> mFaults;
    /// By the name that follows "get" and "set".
    Json mSettings;
    Json mForegroundPush = Json::object();
    struct LocalPush {
        std::chrono::system_clock::time_point due;
        std::string title;
        std::string message;
    };
    /// Registered again under the same id, a notification replaces the one before.
    std::map<int, LocalPush> mLocalPushes;
    std::atomic<int> mAdSessions = 0;
};

}  // namespace quillmere::standin::native
