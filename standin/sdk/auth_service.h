#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "standin/sdk/call.h"
#include "standin/sdk/store.h"

namespace quillmere::standin {
class Sdk;
}

namespace quillmere::standin::native {

/// Serves "AuthV4" and "AuthV4Helper": who is signed in, their providers, and the account views.
class AuthService final : public engine::Tracked {
public:
    AuthService(const Sdk& sdk, Store& store) : mSdk(sdk), mStore(store) {}

    /// The synchronous answer, or none for an operation that is not served.
    std::optional<Json> Serve(const Call& call);

    void SignInAsGuest();
    void MeetConflict();

private:
    void Setup(const Call& call);
    void SignIn(const Call& call);
    void ShowSignIn(const Call& call);
    void SignInWith(const Call& call, std::string_view providerName);
    void SignOut(const Call& call);
    void SyncAccount(const Call& call);
    void Connect(const Call& call);
    void Disconnect(const Call& call);
    void ShowConflict(const Call& call);
    void GetProfile(const Call& call);
    void ShowProfile(const Call& call);
    void ShowTerms(const Call& call);
    void ShowInquiry(const Call& call);
    void CheckMaintenance(const Call& call);
    void CheckBlacklist(const Call& call);

    void Become(std::int64_t playerId);
    Store::Player* SignedIn() { return mStore.Find(mPlayerId); }
    Json PlayerInfo(std::int64_t playerId) const;
    void AnswerWithPlayer(const Call& call, const Result& result) const;
    void AnswerConflict(const Call& call, std::int64_t otherId);
    bool AnsweredPlannedConflict(const Call& call);

    const Sdk& mSdk;
    Store& mStore;
    std::int64_t mPlayerId = 0;
    /// Made anew at each sign-in, and never stored.
    std::string mToken;
    std::int64_t mConflictId = 0;
    bool mConflictPlanned = false;
};

}  // namespace quillmere::standin::native
