#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quillmere::engine {

using Json = nlohmann::ordered_json;

}  // namespace quillmere::engine
