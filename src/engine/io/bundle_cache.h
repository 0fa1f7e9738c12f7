#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/http.h"
#include "engine/scene/task.h"

namespace quillmere::engine {

class Bundle;

struct BundleAnswer {
    /// None unless the request succeeded. A download that is no bundle is a connection error.
    std::shared_ptr<Bundle> bundle;
    HttpResult result = HttpResult::Success;
    std::string error;
    /// Whether the download could not be stored, as on a full disk.
    bool storageFailed = false;
    /// 0 when the bundle came from the cache.
    std::int64_t downloadedBytes = 0;
};

/// Downloaded bundles, kept in the World's folder by address and version. It is always ready.
class BundleCache {
public:
    /// The bundle from the cache, else from the network. A download is read whole before it is
    /// kept, and one with a damaged entry is a connection error. A damaged copy is fetched again,
    /// and a new version replaces the address's older ones. `timeout` is in real seconds.
    static Task<BundleAnswer> Request(std::string address, int version, double timeout);

    static bool IsVersionCached(std::string_view address, int version);
    /// `name` is the last segment of a bundle's address. False when nothing was cached under it.
    static bool ClearAllCachedVersions(std::string_view name);
    static void Clear();
};

}  // namespace quillmere::engine
