#pragma once

#include <cstdint>

namespace quillmere::core {

/// What the story screens ask of the shop's catalogue.
class ShopPort {
public:
    virtual ~ShopPort() = default;

    /// The title's all-in-one pass that is on sale, or 0.
    virtual std::int64_t GetAllinoneProductID(int seq_title) const = 0;
};

}  // namespace quillmere::core
