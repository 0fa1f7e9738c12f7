#pragma once

#include <memory>
#include <string_view>

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::core {

/// What the records and the session store ask of the loaded asset bundles.
class BundlePoolPort {
public:
    virtual ~BundlePoolPort() = default;

    /// Null when no loaded bundle holds it.
    virtual std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) = 0;
    virtual void unloadPoolAll() = 0;
};

}  // namespace quillmere::core
