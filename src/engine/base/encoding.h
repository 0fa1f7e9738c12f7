#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes travel in std::string here.
namespace quillmere::engine {

std::string ToBase64(std::string_view bytes);
/// White space is skipped. None for any other stray character, and for wrong padding.
std::optional<std::string> FromBase64(std::string_view text);

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
/// A percent sign without two hex digits after it stays as it is.
std::string UrlUnescape(std::string_view text);
/// The forms for a form field or a query, in which a space is '+'.
std::string FormEscape(std::string_view text);
std::string FormUnescape(std::string_view text);

}  // namespace quillmere::engine
