#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/assets.h"

namespace quillmere::engine {

/// A typeface by name: "sans", "sans-bold", "serif" or "serif-bold". A font is only a description;
/// its file is opened when a text first needs it.
class Font {
public:
    enum class Family { Sans, Serif };

    Font() = default;
    Font(Family family, bool bold) : mFamily(family), mBold(bold) {}

    /// None for a name that no font has. Case is ignored.
    static std::optional<Font> Find(std::string_view name);
    /// Throws for such a name.
    static Font Named(std::string_view name);

    /// A bundle may name a face by a name of its own: "NotoSansR.font" holds "sans".
    static constexpr std::string_view kExtensions[] = {".font"};
    static std::shared_ptr<Font> Load(AssetFile file);

    std::string Name() const;
    Family GetFamily() const { return mFamily; }
    bool IsBold() const { return mBold; }

    bool operator==(const Font&) const = default;

private:
    Family mFamily = Family::Sans;
    bool mBold = false;
};

// For template fields. The optional one takes the empty text as none.
void ParseValue(std::string_view text, Font& value);
void ParseValue(std::string_view text, std::optional<Font>& value);

}  // namespace quillmere::engine
