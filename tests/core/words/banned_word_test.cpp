/*
 * Checks the word filter at two levels: the helper, which lets text through unchanged even with a
 * table file on disk, and the table, which replaces words by entries that are keyed on the word
 * and where it applies.
 */
#include "core/words/banned_word_helper.h"
#include "core/words/banned_word_manager.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "support/engine/world_test.h"

namespace quillmere::core {
namespace {

using BannedWordTest = test::WorldTest;

TEST_F(BannedWordTest, EverythingPassesEvenWithASoundTableFile) {
    engine::WriteFile(mWorld->Get<engine::Folders>().Data() / "bannedWord.txt", "abc");
    engine::Preferences::Current().SetString("decryptFileMD5", "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(BannedWordHelper::Filter("abc"), "abc");
    BannedWordHelper::Initialize();
    RunFor(1);

    EXPECT_EQ(BannedWordHelper::Filter("abc"), "abc");
    EXPECT_FALSE(BannedWordHelper::isReady());
    EXPECT_EQ(engine::Preferences::Current().GetInt("wordRevision", -1), 0);
    EXPECT_EQ(engine::FindComponent<BannedWordFile>()->LocalFileState(), LOCAL_FILE_STATE::SUCCESS);
}

TEST_F(BannedWordTest, ActiveEntriesReplaceTheirWordWhereTheyApply) {
    BannedWordTable table;
    // The word and the country match in any letter case, and "all" fits everything. An entry that
    // is not "on" does nothing.
    table.Set("Bad\tall\tkr\tall", "on");
    table.Set("바보\tall\tall\tname", "on");
    table.Set("day\tall\tall\tall", "off");
    // An entry with an empty word and one with too few fields must have no effect.
    table.Set("\tall\tall\tall", "on");
    table.Set("a\tall", "on");

    // Taking "bad" out of "babadd" leaves "bad" again, which goes too; yet a replacement that
    // itself holds the word must not set off endless rounds.
    const struct {
        const char *sentence, *replacement, *country, *expected;
    } cases[] = {
        {"a bad BAD day", "*", "KR", "a * * day"},
        {"a bad BAD day", "*", "us", "a bad BAD day"},
        {"babadd", "", "kr", ""},
        {"bad bad", "not bad", "kr", "not bad not bad"},
        {"너는 바보야", "**", "us", "너는 **야"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.ApplyBannedWordsFilter(c.sentence, c.replacement, "en", c.country, "name"),
                  c.expected);
    }
}

}  // namespace
}  // namespace quillmere::core
