#pragma once

#include <string>

#include "session/cache_data_manager.h"

namespace quillmere::lobby {

/// The name by which the publisher and the game server know the player's region.
inline std::string ServerId() {
    return session::CacheDataManager::Instance().isGlobal() ? "GLOBAL" : "KR-12";
}

}  // namespace quillmere::lobby
