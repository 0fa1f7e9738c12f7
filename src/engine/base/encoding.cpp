#include "engine/base/encoding.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kLettersAndDigits = kBase64.substr(0, 62);
constexpr std::string_view kHexDigits = "0123456789abcdef";

std::optional<char> HexByte(std::string_view pair) {
    unsigned char byte = 0;
    const char* end = pair.data() + pair.size();
    if (pair.size() != 2 || std::from_chars(pair.data(), end, byte, 16).ptr != end) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::string_view group = bytes.substr(at, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            bits = bits << 8 | (i < group.size() ? static_cast<unsigned char>(group[i]) : 0u);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            text += i <= group.size() ? kBase64[bits >> (18 - 6 * i) & 63] : '=';
        }
    }
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes;
    std::size_t bits = 0;
    int bitCount = 0;
    int padding = 0;
    for (const char c : text) {
        if (Contains(" \t\r\n", c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::size_t value = kBase64.find(c);
        if (value == kBase64.npos || padding > 0) return std::nullopt;
        bits = bits << 6 | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    // Each padding character stands for two bits that were left over.
    if (padding > 2 || bitCount != padding * 2) return std::nullopt;
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += kHexDigits[byte / 16];
        text += kHexDigits[byte % 16];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const auto byte = HexByte(text.substr(at, 2));
        if (!byte) return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

std::string UrlEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (Contains(kLettersAndDigits, c) || Contains("-._~", c)) {
            escaped += c;
        } else {
            escaped += '%' + ToUpper(ToHex(std::string_view(&c, 1)));
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = text[at] == '%' ? HexByte(text.substr(at + 1, 2)) : std::nullopt;
        plain += byte.value_or(text[at]);
        if (byte) at += 2;
    }
    return plain;
}

std::string FormEscape(std::string_view text) {
    return Replace(UrlEscape(text), "%20", "+");
}
std::string FormUnescape(std::string_view text) {
    return UrlUnescape(Replace(text, "+", " "));
}

}  // namespace quillmere::engine
