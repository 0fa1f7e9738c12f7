/*
 * Builds full addresses from an endpoint's path and reads the fixed service addresses from the
 * settings. Both are worked out at each call, so a changed region or base address takes effect
 * with the next one.
 */
#include "net/server_url.h"

#include "engine/base/format.h"
#include "engine/base/settings.h"
#include "session/cache_data_manager.h"

namespace quillmere::net {

std::string Endpoint::Url() const {
    using namespace Constants::ServerUrl;
    // The format brings the slash, so a base that ended in one would give two.
    if (!regional) return engine::Format("{0}/{1}", *SERVER_BASE_URL, path);
    const bool isGlobal = session::CacheDataManager::Instance().isGlobal();
    return engine::Format("{0}/{1}", isGlobal ? SERVER_EN() : SERVER_KR(), path);
}

}  // namespace quillmere::net

namespace quillmere::core::Constants::ServerUrl {
namespace {

std::string Setting(std::string_view name) {
    return engine::World::Current().Get<engine::Settings>().GetString(name, "");
}

}  // namespace

std::string SERVER_KR() {
    return Setting("service.korean");
}

std::string SERVER_EN() {
    return Setting("service.global");
}

std::string SERVER_IP_CHECK() {
    return Setting("service.time_zone");
}

std::string SERVER_PLAYER_DELETE() {
    return Setting("service.account_delete");
}

}  // namespace quillmere::core::Constants::ServerUrl
