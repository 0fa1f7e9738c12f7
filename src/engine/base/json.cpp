#include "engine/base/json.h"

#include <stdexcept>

namespace quillmere::engine {
namespace {

/// Copying and writing a value recurse, so its depth has to be bounded.
void CheckDepth(std::string_view text) {
    constexpr int kMaxDepth = 200;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            if (c == '\\') ++i;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if ((c == '[' || c == '{') && ++depth > kMaxDepth) {
            throw std::runtime_error("JSON is nested too deeply");
        }
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    CheckDepth(text);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library's own message quotes the text, which may hold a secret.
        throw std::runtime_error("malformed JSON at byte " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        throw std::runtime_error("JSON holds a number that is out of range");
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    try {
        return ParseJson(text);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value, bool asciiOnly) {
    return value.dump(-1, ' ', asciiOnly, Json::error_handler_t::replace);
}

}  // namespace quillmere::engine
