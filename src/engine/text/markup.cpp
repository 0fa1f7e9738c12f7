/*
 * Reads tags one at a time from the front of the remaining text, and builds escaping and stripping
 * on the same rules. A MarkupReader counts its open tags, so use a new one for each text and read
 * strictly from left to right.
 */
#include "engine/text/markup.h"

#include <algorithm>
#include <charconv>

#include "engine/base/strings.h"

namespace quillmere::engine {

std::optional<MarkupTag> MarkupReader::Read(std::u16string_view rest) {
    if (!rest.starts_with(u'<')) return std::nullopt;
    const std::size_t end = rest.find(u'>');
    if (end == rest.npos) return std::nullopt;

    MarkupTag tag{.name = rest.substr(1, end - 1), .length = end + 1};
    if (tag.name.starts_with(u'/')) {
        tag.closing = true;
        tag.name.remove_prefix(1);
    } else if (const std::size_t equals = tag.name.find(u'='); equals != tag.name.npos) {
        tag.value = tag.name.substr(equals + 1);
        tag.name = tag.name.substr(0, equals);
    }

    const auto known = std::ranges::find(mNames, tag.name);
    if (known == mNames.end()) return std::nullopt;
    // An empty value passes, so "<size>" is a tag.
    if (tag.name == u"size" && !tag.value.empty() && !ParseMarkupSize(tag.value)) {
        return std::nullopt;
    }
    // The counts change only once the tag can no longer be refused.
    int& openCount = mOpenCounts[known - mNames.begin()];
    if (tag.closing && openCount == 0) return std::nullopt;
    openCount += tag.closing ? -1 : 1;
    return tag;
}

std::optional<int> ParseMarkupSize(std::u16string_view value) {
    const std::string digits = Trim(ToUtf8(value));
    // from_chars takes no plus sign, so it is skipped here. Comparing `end` with `last` refuses
    // "12px".
    const char* first = digits.data() + (digits.starts_with('+') ? 1 : 0);
    const char* last = digits.data() + digits.size();
    int size = 0;
    const auto [end, error] = std::from_chars(first, last, size);
    return error == std::errc() && end == last ? std::optional(size) : std::nullopt;
}

std::string EscapeMarkup(std::string_view text) {
    if (!Contains(text, '<')) return std::string(text);
    std::u16string escaped;
    for (const char16_t unit : ToUtf16(text)) {
        escaped += unit;
        // The name after this "<" now begins with the escape, so it matches no style tag.
        if (unit == u'<') escaped += kMarkupEscape;
    }
    return ToUtf8(escaped);
}

std::string StripMarkup(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::u16string plain;
    MarkupReader reader;
    for (std::u16string_view rest = units; !rest.empty();) {
        const auto tag = reader.Read(rest);
        // An escape is dropped only directly after a "<" that was kept; elsewhere it stays.
        if (!tag && !(rest.front() == kMarkupEscape && plain.ends_with(u'<'))) {
            plain += rest.front();
        }
        rest.remove_prefix(tag ? tag->length : 1);
    }
    return ToUtf8(plain);
}

}  // namespace quillmere::engine
