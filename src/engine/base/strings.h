#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Strings are UTF-8. No function here throws on invalid UTF-8: a bad byte reads as U+FFFD.
namespace quillmere::engine {

enum class EmptyFields { Keep, Drop };

/// Splits at every separator. "a,,b" has three fields and "" has one, unless empty ones are
/// dropped.
std::vector<std::string> Split(std::string_view text, char separator,
                               EmptyFields empty = EmptyFields::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyFields empty = EmptyFields::Keep);
/// Splits at any of the separators; where two match at one place, the first listed wins.
std::vector<std::string> SplitAny(std::string_view text,
                                  std::initializer_list<std::string_view> separators,
                                  EmptyFields empty = EmptyFields::Keep);

/// Joins a range of strings or of integers.
template <class Range = std::initializer_list<std::string_view>>
std::string Join(std::string_view separator, const Range& items) {
    std::string joined;
    bool first = true;
    for (const auto& item : items) {
        if (!first) joined += separator;
        first = false;
        if constexpr (requires { std::to_string(item); }) {
            joined += std::to_string(item);
        } else {
            joined += item;
        }
    }
    return joined;
}

/// Removes Unicode white space.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// As Trim, without the copy: the result points into `text`.
std::string_view TrimView(std::string_view text);
/// Removes any of the given ASCII characters.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

bool IsWhiteSpace(char32_t character);
/// True for an empty text and for one of white space only.
bool IsBlank(std::string_view text);

/// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Case mapping for Latin-1, Greek and Cyrillic letters, the same in every locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
inline bool Contains(std::string_view text, char character) {
    return text.find(character) != std::string_view::npos;
}
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

/// Pads to `width` UTF-16 units.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

/// Reads the character at `position` (which must be inside the text) and moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t character);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
/// Half of a surrogate pair becomes U+FFFD, which keeps the UTF-16 length.
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

int Utf16Length(std::string_view text);
/// Counts in UTF-16 units. Throws std::out_of_range unless the range lies inside the text.
std::string Utf16Substring(std::string_view text, int start);
std::string Utf16Substring(std::string_view text, int start, int length);
/// The first `length` UTF-16 units, or all of a shorter text. Never halves a surrogate pair.
std::string Utf16Truncate(std::string_view text, int length);
/// The UTF-16 index of `part` at or after `start`, or -1.
int Utf16IndexOf(std::string_view text, std::string_view part, int start = 0);

}  // namespace quillmere::engine
