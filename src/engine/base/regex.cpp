#include "engine/base/regex.h"

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <algorithm>
#include <cstdint>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

constexpr std::uint32_t kStepLimit = 1'000'000;
constexpr std::uint32_t kHeapLimitKiB = 16 * 1024;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

PCRE2_SPTR Bytes(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

[[noreturn]] void Fail(int code, std::string_view pattern) {
    char message[160] = {};
    pcre2_get_error_message(code, reinterpret_cast<PCRE2_UCHAR*>(message), sizeof message);
    throw RegexError("Pattern '" + std::string(pattern) + "': " + message);
}

/// The name of each group by its number; empty for a group without one.
std::vector<std::string> GroupNames(const pcre2_code* code) {
    std::uint32_t groups = 0;
    std::uint32_t named = 0;
    std::uint32_t entrySize = 0;
    PCRE2_SPTR entry = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &named);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &entry);
    std::vector<std::string> names(groups + 1);
    for (std::uint32_t i = 0; i < named; ++i, entry += entrySize) {
        names.at(entry[0] * 256u + entry[1]) = reinterpret_cast<const char*>(entry + 2);
    }
    return names;
}

const RegexGroup* FindGroup(const RegexMatch& match, std::string_view nameOrNumber) {
    if (nameOrNumber.empty()) return nullptr;
    if (const auto number = TryParseInt(nameOrNumber)) {
        const auto index = static_cast<std::size_t>(*number);
        return index < match.groups.size() ? &match.groups[index] : nullptr;
    }
    const auto group = std::ranges::find(match.groups, nameOrNumber, &RegexGroup::name);
    return group == match.groups.end() ? nullptr : &*group;
}

/// Fills in a replacement. A reference to no group stays as it was written.
std::string Expand(std::string_view replacement, const RegexMatch& match) {
    std::string text;
    for (std::size_t at = 0; at < replacement.size(); ++at) {
        const std::string_view rest = replacement.substr(at + 1);
        if (replacement[at] != '$' || rest.empty()) {
            text += replacement[at];
        } else if (rest[0] == '$' || rest[0] == '&') {
            text += rest[0] == '$' ? "$" : match.Value();
            ++at;
        } else {
            const bool braced = rest[0] == '{' && Contains(rest, '}');
            const std::string_view name =
                braced ? rest.substr(1, rest.find('}') - 1)
                       : rest.substr(0, rest.find_first_not_of("0123456789"));
            const RegexGroup* group = FindGroup(match, name);
            text += group ? group->value : "$";
            if (group) at += name.size() + (braced ? 2 : 0);
        }
    }
    return text;
}

}  // namespace

struct Regex::Compiled {
    std::string pattern;
    Owned<pcre2_code> code{nullptr, pcre2_code_free};
    Owned<pcre2_match_context> limits{pcre2_match_context_create(nullptr),
                                      pcre2_match_context_free};
    std::vector<std::string> groupNames;
};

std::string RegexMatch::Group(std::size_t number) const {
    return number < groups.size() ? groups[number].value : "";
}

std::string RegexMatch::Group(std::string_view name) const {
    const RegexGroup* group = FindGroup(*this, name);
    return group ? group->value : "";
}

Regex::Regex(std::string_view pattern, RegexOptions options) {
    const std::uint32_t flags =
        PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_NEVER_BACKSLASH_C |
        (options.ignoreCase ? PCRE2_CASELESS : 0) | (options.multiline ? PCRE2_MULTILINE : 0) |
        (options.singleline ? PCRE2_DOTALL : 0);
    auto compiled = std::make_shared<Compiled>();
    int error = 0;
    PCRE2_SIZE errorAt = 0;
    compiled->code.reset(
        pcre2_compile(Bytes(pattern), pattern.size(), flags, &error, &errorAt, nullptr));
    if (!compiled->code) Fail(error, pattern);
    compiled->pattern = pattern;
    compiled->groupNames = GroupNames(compiled->code.get());
    pcre2_set_match_limit(compiled->limits.get(), kStepLimit);
    pcre2_set_heap_limit(compiled->limits.get(), kHeapLimitKiB);
    mCompiled = std::move(compiled);
}

std::string Regex::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (Contains("\\^$.|?*+()[]{}-# ", c)) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::optional<RegexMatch> Regex::Match(std::string_view text, std::size_t start) const {
    if (start > text.size()) return std::nullopt;
    const Owned<pcre2_match_data> data(
        pcre2_match_data_create_from_pattern(mCompiled->code.get(), nullptr),
        pcre2_match_data_free);
    const int result = pcre2_match(mCompiled->code.get(), Bytes(text), text.size(), start, 0,
                                   data.get(), mCompiled->limits.get());
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) Fail(result, mCompiled->pattern);

    RegexMatch match;
    const PCRE2_SIZE* range = pcre2_get_ovector_pointer(data.get());
    for (const std::string& name : mCompiled->groupNames) {
        RegexGroup& group = match.groups.emplace_back();
        group.name = name;
        group.matched = range[0] != PCRE2_UNSET;
        if (group.matched) {
            group.position = range[0];
            group.value = text.substr(range[0], range[1] - range[0]);
        }
        range += 2;
    }
    return match;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> matches;
    std::size_t start = 0;
    while (auto match = Match(text, start)) {
        start = match->End();
        const bool empty = match->Value().empty();
        matches.push_back(std::move(*match));
        if (empty && start == text.size()) break;
        if (empty) NextCodePoint(text, start);
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [&](const RegexMatch& match) { return Expand(replacement, match); });
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replace) const {
    std::string replaced;
    std::size_t done = 0;
    for (const RegexMatch& match : Matches(text)) {
        replaced.append(text.substr(done, match.Position() - done)).append(replace(match));
        done = match.End();
    }
    return replaced.append(text.substr(done));
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> fields;
    std::size_t done = 0;
    for (const RegexMatch& match : Matches(text)) {
        fields.emplace_back(text.substr(done, match.Position() - done));
        for (std::size_t i = 1; i < match.groups.size(); ++i) {
            if (match.groups[i].matched) fields.push_back(match.groups[i].value);
        }
        done = match.End();
    }
    fields.emplace_back(text.substr(done));
    return fields;
}

}  // namespace quillmere::engine
