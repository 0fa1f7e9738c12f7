/*
 * Checks the encrypted bundles and, on damage, holds the caller until a refetch succeeds.
 */
#include "titlehome/damaged_tables.h"

#include "net/prompts.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::titlehome {

engine::Task<> FetchDamagedTablesAgain() {
    auto& assets = session::AssetManager::Instance();
    if (!assets.CheckEncryptedBundles()) co_return;
    // Told once; the error prompt then follows each failed fetch.
    co_await net::prompts::Message("{home_data_damaged}");
    while (!co_await assets.RefetchDamaged()) co_await net::prompts::Error("{Text_mes_10}");
}

}  // namespace quillmere::titlehome
