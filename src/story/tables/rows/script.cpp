/*
 * Looks up a sub-action in the JSON list that a script line carries as text. The first lookup
 * mends the line breaks in that text, parses it and keeps the result in the line, and later
 * lookups search the kept list.
 */
#include "story/tables/rows/script.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace quillmere::tables {
namespace {

/// The row reader has turned every written `\n` into a line break, which JSON does not allow
/// inside a string.
std::string EscapeLineBreaksInStrings(std::string_view json) {
    std::string escaped;
    bool inString = false;
    bool afterBackslash = false;
    for (const char c : json) {
        if (c == '\n' && inString) {
            // A written `\\n` arrives as a backslash and a line break. The backslash is already
            // copied, so only the n is added to make `\n`.
            escaped += afterBackslash ? "n" : "\\n";
        } else {
            escaped += c;
        }
        if (c == '"' && !afterBackslash) inString = !inString;
        // Backslashes pair off: in `\\"` the second is itself escaped, so the quote does end the
        // string.
        afterBackslash = c == '\\' && !afterBackslash;
    }
    return escaped;
}

std::string TextMember(const engine::Json& object, const char* name) {
    const auto member = object.find(name);
    if (member == object.end() || member->is_null()) return "";
    // Other JSON values are passed on as their JSON text, so the number 5 becomes "5".
    return member->is_string() ? member->get<std::string>() : engine::DumpJson(*member);
}

std::vector<Param> ReadParams(const Script& line) {
    const auto list = engine::TryParseJson(EscapeLineBreaksInStrings(line.param));
    if (!list || !list->is_array()) {
        engine::LogError(
            engine::Format("Script line {0}: param is not a JSON list: {1}", line.idx, line.param));
        return {};
    }
    std::vector<Param> params;
    for (const engine::Json& entry : *list) {
        params.push_back({TextMember(entry, "type"), TextMember(entry, "param")});
    }
    return params;
}

}  // namespace

QM_ROW(Script, QM_CELL(idx), QM_CELL(mainAction), QM_CELL(param));

std::optional<Param> Script::FindParamType(std::string_view type) const {
    if (param.empty() || type.empty()) return std::nullopt;
    // A failed parse is kept as an empty list. Changes to `param` after this point are not seen.
    if (!mParamArray) mParamArray = ReadParams(*this);
    const auto found = std::ranges::find(*mParamArray, type, &Param::type);
    return found == mParamArray->end() ? std::nullopt : std::optional(*found);
}

}  // namespace quillmere::tables
