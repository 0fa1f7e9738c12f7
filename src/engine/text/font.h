#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillmere::engine {

/// A typeface by name: "sans", "sans-bold", "serif" or "serif-bold". A font is only a description;
/// its file is opened when a text first needs it.
class Font {
public:
    enum class Family { Sans, Serif };

    Font(Family family, bool bold) : mFamily(family), mBold(bold) {}

    /// None for a name that no font has. Case is ignored.
    static std::shared_ptr<Font> Find(std::string_view name);
    /// Throws `std::invalid_argument` for such a name.
    static std::shared_ptr<Font> Named(std::string_view name);

    std::string Name() const;
    Family GetFamily() const { return mFamily; }
    bool IsBold() const { return mBold; }

    bool operator==(const Font&) const = default;

private:
    Family mFamily;
    bool mBold;
};

}  // namespace quillmere::engine
