/*
 * Keeps fetching until the damaged bundles arrive, with an error prompt after each failed attempt;
 * without damage it returns false at once, showing nothing.
 */
#include "story/classic/refetch.h"

#include "net/prompts.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::classic {

engine::Task<bool> RefetchIfDamaged() {
    auto& assets = session::AssetManager::Instance();
    if (!assets.HasDamagedBundles()) co_return false;
    co_await net::prompts::Message("{story_data_damaged}");
    while (!co_await assets.RefetchDamaged()) co_await net::prompts::Error("{Text_mes_10}");
    co_return true;
}

}  // namespace quillmere::classic
