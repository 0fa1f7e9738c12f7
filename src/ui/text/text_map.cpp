/*
 * Holds the texts of each language and replaces the "{key}" places in a content with them, pass
 * after pass, until nothing more changes. Each pass collects the keys, looks them up and decodes
 * the backslash escapes of the result. TextKeyLength decides what counts as a key, for the table
 * reader as well as here.
 */
#include "ui/text/text_map.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace quillmere::ui {
namespace {

/// A key that leads back to itself never settles, and may double the text with every step.
constexpr int kMaxPasses = 16;
// Measured in bytes beyond the original content, and checked after each key rather than after each
// pass.
constexpr std::size_t kMaxGrowth = 64 * 1024;

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::vector<std::string> KeysIn(std::string_view text) {
    std::vector<std::string> keys;
    // The search resumes just behind the last opening brace, so in "{a{b}" the first brace yields
    // nothing and "b" is still found.
    for (auto open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        const std::string_view rest = text.substr(open + 1);
        const std::size_t length = TextKeyLength(rest);
        if (length > 0 && rest.substr(length).starts_with('}')) keys.emplace_back(rest, 0, length);
    }
    return keys;
}

struct Escape {
    char32_t character;
    std::size_t length;
};

/// What follows a backslash. None for a letter or digit that begins no escape.
std::optional<Escape> ReadEscape(std::string_view rest) {
    // The two strings run in parallel: the letter at one index stands for the control character at
    // the same index.
    constexpr std::string_view kLetters = "abefnrtv";
    constexpr std::string_view kControls = "\a\b\x1b\f\n\r\t\v";
    if (rest.empty()) return std::nullopt;

    const char first = rest.front();
    if (const auto at = kLetters.find(first); at != kLetters.npos) {
        return Escape{static_cast<char32_t>(kControls[at]), 1};
    }
    if (first == 'u' || first == 'x') {
        // The length counts the letter and its digits: 5 for "u0041", 3 for "x41". Parsing must
        // reach the very end, so "u00g1" is no escape.
        const std::size_t length = first == 'u' ? 5 : 3;
        if (rest.size() < length) return std::nullopt;
        unsigned code = 0;
        const char* end = rest.data() + length;
        if (std::from_chars(rest.data() + 1, end, code, 16).ptr != end) return std::nullopt;
        return Escape{code, length};
    }
    const auto byte = static_cast<unsigned char>(first);
    if (byte > 127 || IsAsciiLetterOrDigit(byte)) return std::nullopt;
    return Escape{byte, 1};
}

std::string Unescape(std::string text) {
    if (!engine::Contains(text, '\\')) return text;
    // In UTF-16, two escapes can spell one surrogate pair.
    std::u16string result;
    std::string_view rest = text;
    for (auto slash = rest.find('\\'); slash != rest.npos; slash = rest.find('\\')) {
        result += engine::ToUtf16(rest.substr(0, slash));
        // A backslash that begins no escape is kept and only it is skipped, so "\q" stays "\q".
        const Escape escape = ReadEscape(rest.substr(slash + 1)).value_or(Escape{U'\\', 0});
        result += static_cast<char16_t>(escape.character);
        rest.remove_prefix(slash + 1 + escape.length);
    }
    return engine::ToUtf8(result) + std::string(rest);
}

}  // namespace

std::size_t TextKeyLength(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t next = 0; next < text.size(); length = next) {
        // NextCodePoint moves `next` on, while `length` catches up only when the loop goes round.
        // A break therefore leaves out the refused character: "ok}" gives 2, and "가}" gives 3, the
        // bytes of one Hangul syllable.
        const char32_t c = engine::NextCodePoint(text, next);
        if (!IsAsciiLetterOrDigit(c) && c != '_' && c != '-' && (c < U'가' || c > U'힣')) break;
    }
    return length;
}

void TextMap::SetText(const std::string& alias, std::string text) {
    SetText(_currentLanguage, alias, std::move(text));
}

void TextMap::SetText(Language language, const std::string& alias, std::string text) {
    textMap(language)[alias] = std::move(text);
}

std::string TextMap::GetText(Language language, const std::string& alias) const {
    // Uses find rather than textMap, which would add an empty map for a language not yet known.
    const auto texts = _textMaps.find(language);
    if (texts == _textMaps.end()) return {};
    const auto text = texts->second.find(alias);
    return text == texts->second.end() ? std::string() : text->second;
}

void TextMap::Clear() {
    engine::LogInfo("TextMap : Clear");
    _textMaps.clear();
}

std::string TextMap::Expand(Language language, std::string_view content) const {
    // With "a" as "{b}!" and "b" as "hi", the content "{a}" becomes "{b}!", then "hi!", and the
    // third pass finds no key.
    std::string text(content);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const std::vector<std::string> keys = KeysIn(text);
        if (keys.empty()) break;
        const std::string before = text;
        for (const std::string& key : keys) {
            const std::string replacement = GetText(language, key);
            // A key with no text, or an empty one, keeps its braces, so a "{0}" survives for later
            // formatting.
            if (replacement.empty()) continue;
            text = Unescape(engine::Replace(text, "{" + key + "}", replacement));
            if (text.size() > content.size() + kMaxGrowth) return text;
        }
        if (text == before) break;
    }
    return text;
}

}  // namespace quillmere::ui
