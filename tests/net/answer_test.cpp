/*
 * Feeds Answer::Parse texts with damaged characters and compares what the members then read as.
 */
#include "net/answer.h"

#include <gtest/gtest.h>

namespace quillmere::net {
namespace {

TEST(ServerAnswers, ABrokenCharacterInATextIsReplacedAndTheRestIsRead) {
    const struct {
        std::string text;
        std::string name;
    } cases[] = {
        {"{\"name\": \"Ann\xff Lee\", \"gems\": 3}", "Ann\uFFFD Lee"},
        {R"({"name": "Ann\ud800 Lee", "gems": 3})", "Ann\uFFFD Lee"},
        {R"({"name": "Ann\udc00", "gems": 3})", "Ann\uFFFD"},
        {R"({"name": "\\ud800 is text", "gems": 3})", "\\ud800 is text"},
        {R"({"name": "\ud83c\udf19", "gems": 3})", "\U0001F319"},
        {"{\"name\": \"\xed\xa0\x80\", \"gems\": 3}", "\uFFFD\uFFFD\uFFFD"},
    };
    // gems stands behind name, so reading 3 shows that parsing went on past the damage. Half a
    // surrogate pair becomes one U+FFFD, a whole pair one character, and the three raw bytes of an
    // encoded surrogate three U+FFFD.
    for (const auto& [text, name] : cases) {
        const auto answer = Answer::Parse(text);
        ASSERT_TRUE(answer) << text;
        EXPECT_EQ((*answer)["name"].Text(), name) << text;
        EXPECT_EQ((*answer)["gems"].Int(), 3);
    }
    EXPECT_FALSE(Answer::Parse("{\"name\": \"Ann")) << "an answer cut short is still refused";
}

}  // namespace
}  // namespace quillmere::net
