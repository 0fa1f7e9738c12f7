#include "standin/server/json.h"

namespace quillmere::standin {
namespace {

/// Counts brackets outside strings; a text whose brackets do not balance fails to parse anyway.
bool NestsWithin(std::string_view text, int deepest) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

Json ParseRequestJson(std::string_view text) {
    if (!NestsWithin(text, kDeepestRequest)) {
        return Json(Json::value_t::discarded);
    }
    return Json::parse(text, nullptr, false);
}

}  // namespace quillmere::standin
