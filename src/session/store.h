#pragma once

#include "session/cache_data_manager.h"

namespace quillmere::session {

/// Short for the store that nearly every screen reads.
inline CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

}  // namespace quillmere::session
