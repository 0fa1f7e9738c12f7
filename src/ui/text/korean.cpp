/*
 * Replace walks the text once from left to right, copying it to the result and remembering the
 * last character that has a sound. Where one of the patterns in the table starts, it writes one of
 * the two forms instead, chosen by the final consonant of that character. Markup and blanks are
 * copied but leave the remembered sound alone, so a name inside tags still decides the particle
 * behind them.
 */
#include "ui/text/korean.h"

#include <algorithm>
#include <array>

#include "engine/base/strings.h"

namespace quillmere::ui {
namespace {

struct JosaPair {
    std::string_view pattern;
    /// After a final consonant, and otherwise.
    std::string_view josa1, josa2;
    bool rieulCountsAsVowel = false;
};

/// The first match wins, so "(이)" stands after the patterns that begin with it.
constexpr std::array<JosaPair, 9> kJosaPairs = {{
    {"(이)가", "이", "가"},
    {"(이가)가", "이가", "가"},
    {"(과)와", "과", "와"},
    {"(을)를", "을", "를"},
    {"(은)는", "은", "는"},
    {"(아)야", "아", "야"},
    {"(이)었", "이었", "였"},
    {"(이)", "이", ""},
    {"(으)로", "으로", "로", true},
}};

// Hangul syllables stand in runs of 28 that differ in the final consonant alone, the first of a
// run having none. The remainder by 28 is therefore the final: 갈 is 0xAC08, which gives 8, the ㄹ.
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr int kFinalConsonants = 28;
constexpr int kRieul = 8;

/// 0 when there is none.
int FinalConsonant(char32_t ch) {
    // Letters, digits and signs outside the syllable block count as ending in a vowel.
    if (ch < kFirstSyllable || ch > kLastSyllable) return 0;
    return static_cast<int>(ch - kFirstSyllable) % kFinalConsonants;
}

// Counts the closing bracket: "<size=20>" gives 9. Without a digit, as in "<size=>", the result is
// 0.
std::size_t ValueTagLength(std::string_view rest, std::string_view start, std::string_view digits) {
    if (!rest.starts_with(start)) return 0;
    const std::size_t end = rest.find_first_not_of(digits, start.size());
    return end != rest.npos && end > start.size() && rest[end] == '>' ? end + 1 : 0;
}

/// The length of the markup or blank that `rest` begins with; a particle looks through these.
std::size_t SilentLength(std::string_view rest) {
    if (const auto length = ValueTagLength(rest, "<color=#", "0123456789abcdefABCDEF"))
        return length;
    if (const auto length = ValueTagLength(rest, "<size=", "0123456789")) return length;
    // The single brackets stand after the whole tags. Tried earlier, "<" would match first and the
    // "b" of "<b>" would become the last sound.
    for (const std::string_view silent :
         {"<b>", "</b>", "<i>", "</i>", "</color>", "</size>", "<", ">", " "}) {
        if (rest.starts_with(silent)) return silent.size();
    }
    return 0;
}

const JosaPair* PairAt(std::string_view rest) {
    if (!rest.starts_with('(')) return nullptr;
    const auto pair = std::ranges::find_if(
        kJosaPairs, [&](const JosaPair& candidate) { return rest.starts_with(candidate.pattern); });
    return pair == kJosaPairs.end() ? nullptr : &*pair;
}

}  // namespace

bool Korean::Josa::HasJong(char32_t ch) {
    return FinalConsonant(ch) != 0;
}

bool Korean::Josa::HasJongExceptRieul(char32_t ch) {
    return HasJong(ch) && FinalConsonant(ch) != kRieul;
}

std::string Korean::Josa::Replace(std::string_view src) const {
    std::string result;
    // A pattern that follows nothing but markup or blanks meets this blank and takes the second
    // form; one at the very start takes the first.
    char32_t lastSound = U' ';
    for (std::size_t position = 0; position < src.size();) {
        const std::size_t start = position;
        const std::string_view rest = src.substr(start);
        if (const JosaPair* pair = PairAt(rest)) {
            // 서울(으)로 becomes 서울로, since ㄹ counts as a vowel here, while 부산(으)로 becomes 부산으로.
            const bool hasJong =
                pair->rieulCountsAsVowel ? HasJongExceptRieul(lastSound) : HasJong(lastSound);
            result += start == 0 || hasJong ? pair->josa1 : pair->josa2;
            // A particle right after this one looks back at the pattern, not at the chosen form.
            lastSound = engine::ToUtf32(pair->pattern).back();
            position += pair->pattern.size();
            continue;
        }
        if (const std::size_t length = SilentLength(rest)) {
            position += length;
        } else {
            lastSound = engine::NextCodePoint(src, position);
        }
        result += src.substr(start, position - start);
    }
    return result;
}

}  // namespace quillmere::ui
