/*
 * Parses a server's answer and lets callers walk it by key, each Answer carrying its place for
 * error messages. Parse tries the text as it came and mends it if that fails. Looking up a missing
 * member does not throw; the error comes when Json, on which reads such as Items rely, finds
 * nothing there.
 */
#include "net/answer.h"

#include <algorithm>
#include <cctype>

#include "engine/base/json.h"
#include "engine/base/strings.h"

namespace quillmere::net {

namespace {

// The cast matters: isxdigit is undefined for negative values, which bytes above 0x7F can be where
// char is signed.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// The UTF-16 unit of a \uXXXX escape at `at`, if there is one.
std::optional<int> EscapedUnit(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
    if (!std::all_of(text.begin() + at + 2, text.begin() + at + 6, IsHex)) return std::nullopt;
    return std::stoi(std::string(text.substr(at + 2, 4)), nullptr, 16);
}

/// An answer with bytes that are no UTF-8, or with half of a surrogate pair escaped, is the
/// server's mistake in a text, not a reason to lose the whole answer: such characters become
/// U+FFFD.
std::string Mend(std::string_view text) {
    std::string valid;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t character = engine::NextCodePoint(text, position);
        const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
        engine::AppendUtf8(valid, surrogate ? U'\uFFFD' : character);
    }
    std::string mended;
    mended.reserve(valid.size());
    for (std::size_t at = 0; at < valid.size(); ++at) {
        if (valid[at] != '\\') {
            mended += valid[at];
            continue;
        }
        // The second pass works on escapes, which the first leaves as plain ASCII.
        const auto unit = EscapedUnit(valid, at);
        if (!unit) {
            // Another escape: its second character is never the start of one.
            mended += valid.substr(at, 2);
            ++at;
            continue;
        }
        const bool high = *unit >= 0xD800 && *unit <= 0xDBFF;
        const bool low = *unit >= 0xDC00 && *unit <= 0xDFFF;
        const auto next = high ? EscapedUnit(valid, at + 6) : std::nullopt;
        if (high && next && *next >= 0xDC00 && *next <= 0xDFFF) {
            mended += valid.substr(at, 12);
            at += 11;
        } else {
            mended += (high || low) ? std::string("\\ufffd") : std::string(valid.substr(at, 6));
            at += 5;
        }
    }
    return mended;
}

}  // namespace

std::optional<Answer> Answer::Parse(std::string_view text) {
    auto json = engine::TryParseJson(text);
    // Mending is kept for texts that fail to parse, so a sound answer is neither copied nor
    // changed.
    if (!json) json = engine::TryParseJson(Mend(text));
    if (!json || !json->is_object()) return std::nullopt;
    return Answer(std::make_shared<const engine::Json>(std::move(*json)), "answer");
}

Answer Answer::operator[](std::string_view key) const {
    std::shared_ptr<const engine::Json> member;
    if (mJson && mJson->is_object()) {
        // The pointer names the member but shares ownership of the whole tree, so the result
        // outlives the Answer it came from.
        if (const auto found = mJson->find(key); found != mJson->end()) member = {mJson, &*found};
    }
    // The place grows even when the member is absent, so a later read can report "answer.user.id
    // is missing".
    return {std::move(member), mPlace + '.' + std::string(key)};
}

Answer::operator bool() const {
    return mJson && !mJson->is_null();
}

bool Answer::IsNumber() const {
    return mJson && mJson->is_number();
}

bool Answer::IsText() const {
    return mJson && mJson->is_string();
}

// A null counts as an empty list, while an absent member throws in Json.
std::vector<Answer> Answer::Items() const {
    const engine::Json& list = Json();
    if (!list.is_array() && !list.is_null()) throw records::BindError(mPlace + " is not a list");
    std::vector<Answer> items;
    for (const engine::Json& item : list) items.push_back(Answer({mJson, &item}, mPlace + "[]"));
    return items;
}

engine::DateTime Answer::Date() const {
    const auto date = engine::DateTime::TryParse(Text());
    if (!date) throw records::BindError(mPlace + " is not a date");
    return *date;
}

const engine::Json& Answer::Json() const {
    if (!mJson) ThrowAbsent();
    return *mJson;
}

// A message that starts with "$" has it replaced by the place: "$.id" under answer.user becomes
// "answer.user.id". Other messages are thrown on unchanged.
void Answer::ThrowWithPlace(const records::BindError& error) const {
    const std::string_view what = error.what();
    if (!what.starts_with('$')) throw error;
    throw records::BindError(mPlace + std::string(what.substr(1)));
}

void Answer::ThrowAbsent() const {
    throw records::BindError(mPlace + " is missing");
}

}  // namespace quillmere::net
