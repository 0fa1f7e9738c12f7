/*
 * Checks string helpers, UTF-16 counting, byte encodings, the ordered map and regular expressions
 * on small literal inputs. The strings are UTF-8, while the Utf16 functions take positions and
 * lengths in UTF-16 units, so several cases put characters of different widths side by side.
 */
#include "engine/base/strings.h"

#include <gtest/gtest.h>

#include "engine/base/encoding.h"
#include "engine/base/ordered_map.h"
#include "engine/base/regex.h"

namespace quillmere::engine {
namespace {

using Texts = std::vector<std::string>;

TEST(Strings, SplittingKeepsEmptyFields) {
    EXPECT_EQ(Split(",a,,b,", ','), (Texts{"", "a", "", "b", ""}));
    EXPECT_EQ(Split("", ','), Texts{""});
    // The separator is matched as a whole, so a single bar stays in the field.
    EXPECT_EQ(Split("a||b|c", "||"), (Texts{"a", "b|c"}));
    EXPECT_EQ(SplitAny("a\r\nb\n\nc", {"\r\n", "\n"}, EmptyFields::Drop), (Texts{"a", "b", "c"}));
    EXPECT_EQ(Join(",", Texts{"", "a", ""}), ",a,");
    EXPECT_EQ(Join("-", std::vector{1, 2}), "1-2");
}

TEST(Strings, TrimsReplacesAndMapsCase) {
    EXPECT_EQ(Trim("\u3000 가 나\u00a0\n"), "가 나");
    EXPECT_EQ(Trim("[[a]]", "[]"), "a");
    EXPECT_TRUE(IsBlank(" \t"));
    // Inserted text is not searched again, or this would not end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ToUpper("café 한"), "CAFÉ 한");
}

TEST(Strings, CountsInUtf16Units) {
    // One unit each for the first two characters and a surrogate pair for the last: 1 + 1 + 2 = 4.
    EXPECT_EQ(Utf16Length("a한😀"), 4);
    EXPECT_EQ(ToUtf16("a한😀"), u"a한😀");
    EXPECT_EQ(Utf16Substring("a한😀b", 1, 3), "한😀");
    // Starting inside a pair leaves half a character, which becomes U+FFFD; Utf16Truncate drops
    // the whole character instead.
    EXPECT_EQ(Utf16Substring("😀", 1), "\uFFFD");
    EXPECT_EQ(Utf16Truncate("a😀", 2), "a");
    EXPECT_THROW(Utf16Substring("ab", 1, 2), std::out_of_range);
    // The literal is in two parts so that the a is not read as another hex digit of the escape.
    // Each byte of the unfinished sequence gives its own U+FFFD.
    EXPECT_EQ(ToUtf16("\xff"
                      "a\xe2\x82"),
              u"\uFFFDa\uFFFD\uFFFD");
}

TEST(Encoding, Base64MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // These lack padding, have too much, go on after it, or hold a foreign character.
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Z!g="}) EXPECT_FALSE(FromBase64(bad)) << bad;
}

TEST(Encoding, HexAndUrls) {
    EXPECT_EQ(ToHex("\x01\xab"), "01ab");
    EXPECT_EQ(FromHex("01AB"), "\x01\xab");
    EXPECT_FALSE(FromHex("1"));
    EXPECT_EQ(UrlEscape("a b&한"), "a%20b%26%ED%95%9C");
    // Malformed escapes stay as they are written.
    EXPECT_EQ(FormUnescape("a+b%2b%zz%"), "a b+%zz%");
}

TEST(OrderedMap, KeepsInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // An erased key that is added again goes to the end, while assigning to a present key keeps
    // its place.
    map.erase("z");
    map["z"] = 4;
    map.insert_or_assign("a", 5);
    EXPECT_EQ(map.Keys(), (Texts{"a", "m", "z"}));
    EXPECT_EQ(map.Values(), (std::vector{5, 3, 4}));
    EXPECT_EQ(map.at("m"), 3);
    EXPECT_EQ(map.Find("q"), nullptr);
    EXPECT_THROW(map.Add("a", 0), std::invalid_argument);
}

TEST(Regex, MatchesReplacesAndSplits) {
    const Regex pair(R"((?<key>\w+)=(\d+)?)");
    const auto matches = pair.Matches("\xff 키=1 b=");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Group("key"), "키");
    EXPECT_FALSE(matches[1].groups[2].matched);
    // Groups are numbered by position, named ones included, so $2 is the digits. $$ gives one
    // dollar sign, and $9 stays as text because there is no ninth group.
    EXPECT_EQ(pair.Replace("a=1;", "$2${key}$$$9"), "1a$$9;");
    // Empty matches fall between whole characters, not between the bytes of one.
    EXPECT_EQ(Regex("x*").Replace("가b", "-"), "-가-b-");
    // A captured separator is kept as a field; the semicolon leaves the group unmatched and adds
    // none.
    EXPECT_EQ(Regex("(,)|;").Split("a,b;"), (Texts{"a", ",", "b", ""}));
    EXPECT_TRUE(Regex(R"(^[\uAC00-\uD7A3]a$)", {.ignoreCase = true}).IsMatch("한A"));
}

TEST(Regex, BadPatternsAndRunawaySearchesThrow) {
    EXPECT_THROW(Regex("("), RegexError);
    // The nested repeats can share out the 60 letters in exponentially many ways before failing at
    // the b, so the search has to give up with an error.
    EXPECT_THROW(Regex("(a+)+$").IsMatch(std::string(60, 'a') + "b"), RegexError);
}

}  // namespace
}  // namespace quillmere::engine
