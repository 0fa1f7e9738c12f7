#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json_fwd.h"

namespace quillmere::engine {

// Use these in place of `Json::parse` and `dump`, which cost every file seconds to compile.

/// Throws `std::runtime_error` on a text that is malformed or absurdly nested.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);

/// Compact text. With `asciiOnly`, other characters are written as \u escapes.
std::string DumpJson(const Json& value, bool asciiOnly = false);

}  // namespace quillmere::engine
