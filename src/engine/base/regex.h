#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::engine {

/// A pattern does not compile, or a search ran past its limits.
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexGroup {
    bool matched = false;
    std::size_t position = 0;  ///< In bytes.
    std::string value;
    std::string name;
};

struct RegexMatch {
    std::vector<RegexGroup> groups;  ///< The whole match, then the pattern's groups.

    const std::string& Value() const { return groups.front().value; }
    /// Byte offsets into the searched text.
    std::size_t Position() const { return groups.front().position; }
    std::size_t End() const { return Position() + Value().size(); }
    /// A group's text; empty if it took no part in the match or does not exist.
    std::string Group(std::size_t number) const;
    std::string Group(std::string_view name) const;
};

struct RegexOptions {
    bool ignoreCase = false;
    bool multiline = false;   ///< ^ and $ also match at line breaks.
    bool singleline = false;  ///< A dot also matches a line break.
};

/// A compiled Perl-style pattern over UTF-8, with Unicode classes and \uXXXX escapes. Searches are
/// bounded in steps and memory. It never changes, so a `static const Regex` is fine.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = {});

    /// Makes every character of the text match itself.
    static std::string Escape(std::string_view text);

    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    /// The first match at or after the byte offset `start`.
    std::optional<RegexMatch> Match(std::string_view text, std::size_t start = 0) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;

    /// Replaces every match. The replacement may hold $1, ${name}, $& and $$.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text,
                        const std::function<std::string(const RegexMatch&)>& replace) const;

    /// The texts between the matches, empty ones included, and between them any captured groups.
    std::vector<std::string> Split(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> mCompiled;
};

}  // namespace quillmere::engine
