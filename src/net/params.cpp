/*
 * Looks up a request's keys and writes them as JSON text.
 */
#include "net/params.h"

#include <algorithm>

#include "engine/base/json.h"

namespace quillmere::net {

Param* FindParam(Params& params, std::string_view key) {
    // A linear search that gives the first of two equal keys.
    const auto found = std::ranges::find(params, key, &Param::key);
    return found != params.end() ? &*found : nullptr;
}

std::string ToJsonText(const Params& params) {
    engine::Json object = engine::Json::object();
    for (const Param& param : params) {
        // A repeated key overwrites the earlier value, so the last one is sent.
        std::visit([&](const auto& value) { object[param.key] = value; }, param.value);
    }
    return engine::DumpJson(object, true);
}

}  // namespace quillmere::net
