#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::engine {

/// One tag, such as <b>, <size=32> or </color>.
struct MarkupTag {
    std::u16string_view name;
    std::u16string_view value;
    bool closing = false;
    /// From "<" through ">".
    std::size_t length = 0;
};

/// The tags that the generator draws.
inline constexpr std::array<std::u16string_view, 4> kStyleTags = {u"b", u"i", u"size", u"color"};

/// Tells tags from ordinary characters while a text is read from left to right. A tag need not be
/// closed. One of another name, a closing tag that closes nothing and a size that is not a whole
/// number are ordinary characters.
class MarkupReader {
public:
    explicit MarkupReader(std::span<const std::u16string_view> names = kStyleTags)
        : mNames(names), mOpenCounts(names.size()) {}

    /// The tag that `rest` begins with, if any.
    std::optional<MarkupTag> Read(std::u16string_view rest);

private:
    std::span<const std::u16string_view> mNames;
    std::vector<int> mOpenCounts;
};

/// The value of a size tag; none when it is not a whole number.
std::optional<int> ParseMarkupSize(std::u16string_view value);

/// Follows every "<" of an escaped text: no tag begins there, and it is drawn as nothing.
inline constexpr char16_t kMarkupEscape = u'\u2060';

/// The text as it stands inside a text with markup: `Format("<b>{0}</b>", EscapeMarkup(name))`
/// shows a name that holds tags as it was written.
std::string EscapeMarkup(std::string_view text);

/// What the player reads: the text without its style tags and escapes.
std::string StripMarkup(std::string_view text);

}  // namespace quillmere::engine
