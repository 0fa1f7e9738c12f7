#include "engine/base/strings.h"

#include <utf8.h>

#include <algorithm>
#include <stdexcept>

namespace quillmere::engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstPaired = 0x10000;

/// Capital letters whose small forms lie a fixed distance above them.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t distance;
};
constexpr CaseRange kCapitals[] = {
    {'A', 'Z', 32},     {0xC0, 0xD6, 32},   {0xD8, 0xDE, 32},   {0x391, 0x3A1, 32},
    {0x3A3, 0x3AB, 32}, {0x400, 0x40F, 80}, {0x410, 0x42F, 32}, {0xFF21, 0xFF3A, 32},
};

char32_t Lower(char32_t c) {
    for (const CaseRange& range : kCapitals) {
        if (c >= range.first && c <= range.last) return c + range.distance;
    }
    return c;
}

char32_t Upper(char32_t c) {
    for (const CaseRange& range : kCapitals) {
        if (c >= range.first + range.distance && c <= range.last + range.distance) {
            return c - range.distance;
        }
    }
    return c;
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    mapped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) AppendUtf8(mapped, map(NextCodePoint(text, at)));
    return mapped;
}

int Utf16Units(char32_t c) {
    return c >= kFirstPaired ? 2 : 1;
}

std::string_view WithoutLeadingSpace(std::string_view text) {
    while (!text.empty()) {
        std::size_t next = 0;
        if (!IsWhiteSpace(NextCodePoint(text, next))) break;
        text.remove_prefix(next);
    }
    return text;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, at))) end = at;
    }
    return text.substr(0, end);
}

std::string Padding(std::string_view text, int width, char fill) {
    const int length = Utf16Length(text);
    return std::string(width > length ? static_cast<std::size_t>(width - length) : 0, fill);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyFields empty) {
    return SplitAny(text, {std::string_view(&separator, 1)}, empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyFields empty) {
    return SplitAny(text, {separator}, empty);
}

std::vector<std::string> SplitAny(std::string_view text,
                                  std::initializer_list<std::string_view> separators,
                                  EmptyFields empty) {
    std::vector<std::string> fields;
    const auto add = [&](std::string_view field) {
        if (!field.empty() || empty == EmptyFields::Keep) fields.emplace_back(field);
    };
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto* found = std::ranges::find_if(separators, [&](std::string_view separator) {
            return !separator.empty() && separator[0] == text[at] &&
                   text.substr(at).starts_with(separator);
        });
        if (found == separators.end()) {
            ++at;
            continue;
        }
        add(text.substr(start, at - start));
        at += found->size();
        start = at;
    }
    add(text.substr(start));
    return fields;
}

std::string_view TrimView(std::string_view text) {
    return WithoutTrailingSpace(WithoutLeadingSpace(text));
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}
std::string TrimStart(std::string_view text) {
    return std::string(WithoutLeadingSpace(text));
}
std::string TrimEnd(std::string_view text) {
    return std::string(WithoutTrailingSpace(text));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlank(std::string_view text) {
    return WithoutLeadingSpace(text).empty();
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string replaced;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, Lower);
}
std::string ToUpper(std::string_view text) {
    return MapCharacters(text, Upper);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t inA = 0;
    std::size_t inB = 0;
    while (inA < a.size() && inB < b.size()) {
        if (Lower(NextCodePoint(a, inA)) != Lower(NextCodePoint(b, inB))) return false;
    }
    return inA == a.size() && inB == b.size();
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToLower(text), ToLower(part));
}

std::string PadLeft(std::string_view text, int width, char fill) {
    return Padding(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
    return std::string(text) + Padding(text, width, fill);
}

char32_t NextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view sequence = text.substr(position, size);
    if (lead < 0xC0 || !utf8::is_valid(sequence.begin(), sequence.end())) {
        ++position;
        return kReplacement;
    }
    position += size;
    return utf8::unchecked::peek_next(sequence.begin());
}

void AppendUtf8(std::string& text, char32_t c) {
    const bool valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    utf8::unchecked::append(valid ? c : kReplacement, std::back_inserter(text));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c < kFirstPaired) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - kFirstPaired) >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) characters += NextCodePoint(text, at);
    return characters;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t c = text[at];
        if ((c & 0xFC00) == 0xD800 && at + 1 < text.size() && (text[at + 1] & 0xFC00) == 0xDC00) {
            c = kFirstPaired + ((c & 0x3FF) << 10) + (text[++at] & 0x3FF);
        }
        AppendUtf8(bytes, c);
    }
    return bytes;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text) AppendUtf8(bytes, c);
    return bytes;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (std::size_t at = 0; at < text.size();) length += Utf16Units(NextCodePoint(text, at));
    return length;
}

std::string Utf16Substring(std::string_view text, int start) {
    return Utf16Substring(text, start, start < 0 ? 0 : Utf16Length(text) - start);
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    const std::u16string units = ToUtf16(text);
    if (start < 0 || length < 0 || start > std::ssize(units) - length) {
        throw std::out_of_range("The substring lies outside the text.");
    }
    return ToUtf8(units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

std::string Utf16Truncate(std::string_view text, int length) {
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size() && length > 0; end = at) {
        length -= Utf16Units(NextCodePoint(text, at));
        if (length < 0) break;
    }
    return std::string(text.substr(0, end));
}

int Utf16IndexOf(std::string_view text, std::string_view part, int start) {
    const auto at = ToUtf16(text).find(ToUtf16(part), static_cast<std::size_t>(std::max(start, 0)));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

}  // namespace quillmere::engine
