#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace quillmere::standin {

using Json = nlohmann::ordered_json;

/// The deepest nesting that a request's JSON may have. Copying and writing a value recurse, so a
/// deeper one could overflow a thread's stack; the client's requests stay within a few levels.
inline constexpr int kDeepestRequest = 64;

/// A request body's JSON, or a discarded value when it is malformed or nested deeper than
/// `kDeepestRequest`. The depth is measured before anything is built.
Json ParseRequestJson(std::string_view text);

/// The protocol's spelling of a flag.
inline const char* YesNo(bool flag) {
    return flag ? "Y" : "N";
}

/// The list `key` of an object, or an empty list.
inline const Json& ListOf(const Json& object, const char* key) {
    static const Json kEmpty = Json::array();
    const auto found = object.find(key);
    return found == object.end() ? kEmpty : *found;
}

}  // namespace quillmere::standin
