#pragma once

#include <nlohmann/json.hpp>

namespace quillmere::standin {

using Json = nlohmann::ordered_json;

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
