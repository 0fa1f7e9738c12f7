#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

constexpr std::size_t kFractionDigits = 7;
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::pair<std::string_view, std::string_view> kNamedPatterns[] = {
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"G", "MM/dd/yyyy HH:mm:ss"},
    {"g", "MM/dd/yyyy HH:mm"},
    {"d", "MM/dd/yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"u", "yyyy-MM-dd HH:mm:ssZ"},
    {"o", "yyyy-MM-ddTHH:mm:ss.fffffff"},
};

/// A run of one field letter, or (with a count of 0) one literal character.
struct Token {
    char letter;
    std::size_t count;
};

std::vector<Token> ReadPattern(std::string_view pattern, std::string_view fieldLetters) {
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (Contains(fieldLetters, c)) {
            const std::size_t end = std::min(pattern.find_first_not_of(c, at), pattern.size());
            tokens.push_back({c, end - at});
            at = end - 1;
        } else if (c == '\\' && at + 1 < pattern.size()) {
            tokens.push_back({pattern[++at], 0});
        } else if (c == '\'' || c == '"') {
            while (++at < pattern.size() && pattern[at] != c) tokens.push_back({pattern[at], 0});
        } else if (c != '%') {
            tokens.push_back({c, 0});
        }
    }
    return tokens;
}

std::string Padded(int value, std::size_t width) {
    return fmt::format("{:0{}}", std::abs(value), width);
}

std::string Name(std::string_view name, std::size_t count) {
    return std::string(count == 3 ? name.substr(0, 3) : name);
}

std::string WriteSpanField(TimeSpan span, Token token) {
    if (token.count == 0) return std::string(1, token.letter);
    switch (token.letter) {
        case 'd': return Padded(span.Days(), token.count);
        case 'H':
        case 'h': return Padded(span.Hours(), token.count);
        case 'm': return Padded(span.Minutes(), token.count);
        case 's': return Padded(span.Seconds(), token.count);
        default:
            return Padded(static_cast<int>(span.Ticks() % TimeSpan::kTicksPerSecond),
                          kFractionDigits)
                .substr(0, token.count);
    }
}

std::string WriteDateField(DateTime date, Token token) {
    const std::size_t count = token.count;
    if (count == 0) return std::string(1, token.letter);
    switch (token.letter) {
        case 'y': return Padded(count <= 2 ? date.Year() % 100 : date.Year(), count);
        case 'M':
            if (count <= 2) return Padded(date.Month(), count);
            return Name(kMonthNames[static_cast<std::size_t>(date.Month() - 1)], count);
        case 'd':
            if (count <= 2) return Padded(date.Day(), count);
            return Name(kDayNames[static_cast<std::size_t>(date.DayOfWeek())], count);
        case 'h': return Padded((date.Hour() + 11) % 12 + 1, count);
        case 't': return std::string(date.Hour() < 12 ? "AM" : "PM").substr(0, count);
        default: return WriteSpanField(date.TimeOfDay(), token);
    }
}

/// Takes a date or a time off the front of a text, and remembers whether anything was amiss.
class Scanner {
public:
    explicit Scanner(std::string_view text) : mRest(text) {}

    bool Succeeded() const { return !mFailed && mRest.empty(); }
    std::size_t DigitsAhead() const {
        return std::min(mRest.find_first_not_of("0123456789"), mRest.size());
    }
    void Require(bool condition) { mFailed |= !condition; }

    bool Take(std::string_view word) {
        if (!EqualsIgnoreCase(mRest.substr(0, word.size()), word)) return false;
        mRest.remove_prefix(word.size());
        return true;
    }
    bool TakeByte(char byte) {
        if (!mRest.starts_with(byte)) return false;
        mRest.remove_prefix(1);
        return true;
    }
    void SkipSpaces() {
        while (TakeByte(' ')) {
        }
    }

    int Number(std::size_t fewest, std::size_t most) {
        const std::size_t count = std::min(DigitsAhead(), most);
        const auto value = TryParseInt(mRest.substr(0, count));
        mRest.remove_prefix(count);
        Require(count >= fewest && value);
        return value.value_or(0);
    }

    TimeSpan Fraction(std::size_t count) {
        Require(count > 0 && count <= DigitsAhead());
        const std::string_view digits = mRest.substr(0, std::min(count, DigitsAhead()));
        mRest.remove_prefix(digits.size());
        std::string ticks(digits);
        ticks.resize(kFractionDigits, '0');
        return TimeSpan(ParseLong(ticks));
    }

    /// "h:mm[:ss[.f]]"
    TimeSpan Clock() {
        const int hour = Number(1, 2);
        Require(Take(":"));
        const int minute = Number(1, 2);
        const int second = Take(":") ? Number(1, 2) : 0;
        Require(hour < 24 && minute < 60 && second < 60);
        return TimeSpan(hour, minute, second) + (Take(".") ? Fraction(DigitsAhead()) : TimeSpan());
    }

private:
    std::string_view mRest;
    bool mFailed = false;
};

DateTime ScanDate(Scanner& in) {
    const bool yearFirst = in.DigitsAhead() > 2;
    std::array<int, 3> parts{in.Number(1, 4)};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        in.Require(in.Take("-") || in.Take("/") || in.Take("."));
        in.SkipSpaces();
        parts[i] = in.Number(1, 4);
    }
    return yearFirst ? DateTime(parts[0], parts[1], parts[2])
                     : DateTime(parts[2], parts[0], parts[1]);
}

TimeSpan ScanZone(Scanner& in) {
    const bool behind = in.Take("-");
    if (!behind && !in.Take("+")) {
        in.Take("Z");
        return {};
    }
    const int hours = in.Number(1, 2);
    in.Take(":");
    const TimeSpan offset(hours, in.DigitsAhead() > 0 ? in.Number(2, 2) : 0, 0);
    return behind ? -offset : offset;
}

TimeSpan ScanTime(Scanner& in) {
    const TimeSpan halfDay(12, 0, 0);
    TimeSpan time = in.Clock();
    in.SkipSpaces();
    if (in.Take("PM") && time < halfDay) time += halfDay;
    if (in.Take("AM") && time.Hours() == 12) time -= halfDay;
    in.SkipSpaces();
    return time - ScanZone(in);
}

DateTime RequireDate(std::optional<DateTime> date, std::string_view text) {
    if (!date) throw FormatError(fmt::format("'{}' is not a date.", text));
    return *date;
}

}  // namespace

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty()) {
        return (mTicks < 0 ? "-" : "") + ToString(Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               (mTicks % kTicksPerSecond != 0 ? ToString(".fffffff") : "");
    }
    std::string text;
    for (const Token token : ReadPattern(pattern, "dHhmsf")) text += WriteSpanField(*this, token);
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner in(TrimView(text));
    const bool negative = in.Take("-");
    const bool hasClock = Contains(text, ':');
    TimeSpan span;
    if (!hasClock || text.find('.') < text.find(':')) {
        span = TimeSpan(in.Number(1, 7), 0, 0, 0);
        in.Take(".");
    }
    if (hasClock) span += in.Clock();
    if (!in.Succeeded()) return std::nullopt;
    return negative ? -span : span;
}

std::string DateTime::ToString(std::string_view pattern) const {
    for (const auto& [name, full] : kNamedPatterns) {
        if (pattern == name) pattern = full;
    }
    std::string text;
    for (const Token token : ReadPattern(pattern, "yMdHhmsft")) {
        text += WriteDateField(*this, token);
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) try {
    Scanner in(TrimView(text));
    DateTime date = ScanDate(in);
    in.SkipSpaces();
    if (in.Take("T") || in.DigitsAhead() > 0) date += ScanTime(in);
    if (!in.Succeeded()) return std::nullopt;
    return date;
} catch (const std::out_of_range&) {
    return std::nullopt;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text,
                                                std::string_view pattern) try {
    constexpr std::string_view kFields = "yMdHms";
    std::array<int, kFields.size()> parts{1, 1, 1};
    TimeSpan fraction;
    Scanner in(text);
    for (const auto [letter, count] : ReadPattern(pattern, "yMdHmsf")) {
        if (count == 0) {
            in.Require(in.TakeByte(letter));
        } else if (letter == 'f') {
            fraction = in.Fraction(count);
        } else {
            const int century = letter == 'y' && count <= 2 ? 2000 : 0;
            parts[kFields.find(letter)] =
                century + in.Number(count, std::max<std::size_t>(count, 2));
        }
    }
    if (!in.Succeeded()) return std::nullopt;
    return DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]) + fraction;
} catch (const std::out_of_range&) {
    return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    return RequireDate(TryParse(text), text);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    return RequireDate(TryParseExact(text, pattern), text);
}

}  // namespace quillmere::engine
