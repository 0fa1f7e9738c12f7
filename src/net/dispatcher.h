#pragma once

#include "net/network_manager.h"
#include "net/operation.h"
#include "records/commerce/wealth_data.h"
#include "session/cache_data_manager.h"

/// The answer handling that `NetworkManager`'s operations have in common.
namespace quillmere::net {

/// An operation whose refusal is shown to the player.
Operation Common(Endpoint endpoint, Params data = {});
/// An operation whose refusal is left to the caller to show.
Operation Silent(Endpoint endpoint, Params data = {});

/// The operation, about the title open now: should the player have opened a title since, another
/// one, the same one again or none, its answer is not read for the title then open.
Operation ForOpenTitle(Operation operation);

/// The service's language as requests name it.
inline int LanguageCode() {
    return Store().isGlobal() ? 2 : 1;
}

/// The wallet's part of an answer's "datas": the signed changes of "total_reward_info" and the
/// "user_info", each when it is there. Both are read before either is applied.
class WalletChange {
public:
    explicit WalletChange(const Answer& datas);
    /// The changes, then the user information.
    void Apply() const;

private:
    List<records::UserWealthData::UserGoods> mRewards;
    /// The goods as they are now, for the free gems' expiry.
    List<records::UserWealthData::UserGoods> mLatest;
    std::optional<records::UserWealthData> mUserInfo;
};

void SetServerClock(const Answer& answer);
/// Lets the ticker see the answer's notice key.
void CheckNoticeKey(const Answer& answer);

}  // namespace quillmere::net
