/*
 * Checks how a title record reads its format flag, its feature defaults and the player's chapter
 * progress. The format is normalized to OLD or NEW, with OLD as the answer for whatever is not
 * recognized. Chapter ends are kept as entries on the title itself, and ChaptersRead combines them
 * with the highest chapter reached and the number of the last one.
 */
#include "records/content/title_data.h"

#include <gtest/gtest.h>

#include "records/binder.h"

namespace quillmere::records {
namespace {

TEST(TitleDataTest, OnlyAnExactMemberOrItsNumberPicksTheActionEngine) {
    // The match is exact, so "new" in lower case falls back to OLD just as an empty or absent flag
    // does. The number 1 is accepted even when written as text.
    const std::pair<const char*, bool> cases[] = {
        {R"({"title_old_type": "NEW"})", false}, {R"({"title_old_type": "1"})", false},
        {R"({"title_old_type": "new"})", true},  {R"({"title_old_type": ""})", true},
        {R"({"title_old_type": "OLD"})", true},  {R"({})", true},
    };
    for (const auto& [json, old] : cases) {
        const auto title = FromText<TitleData>(json);
        EXPECT_EQ(title.isOld(), old) << json;
        EXPECT_EQ(title.title_old_type_string(), old ? "OLD" : "NEW") << json;
    }
}

TEST(TitleDataTest, AnUnsetTitleOffersEveryFeatureButHintsAtFullScale) {
    // These defaults matter because a title whose JSON leaves a feature out still shows it; the
    // hint is the one flag here that has to be switched on.
    const auto title = FromText<TitleData>("{}");
    EXPECT_TRUE(title.hasCloset && title.hasSpinoff && title.hasProgress && title.hasCollection &&
                title.canResetScenario && title.doDisplayCharacter && title.canSummon &&
                title.hasDate && title.hasEnding && title.isTitleTextShown &&
                title.isTitleImageShown);
    EXPECT_FALSE(title.hasHint);
    EXPECT_EQ(title.waiting_room_char_size(), 100);
}

TEST(TitleDataTest, AChapterEndIsKeptOncePerChapter) {
    TitleData title;
    EXPECT_FALSE(title.GetChapterEnd(5));
    title.SetChapterEnd(5, 1);
    title.SetChapterEnd(5, 2);
    // The second call updates the entry made by the first instead of adding another. ASSERT stops
    // the test here if the list has a different size, before the line below indexes it.
    ASSERT_EQ(title.user_chapter_info_list.size(), 1U);
    EXPECT_EQ(title.user_chapter_info_list[0]->end_count, 2);
    EXPECT_TRUE(title.GetChapterEnd(5));
    EXPECT_FALSE(title.GetChapterEnd(6));
    title.SetChapterEnd(6, 0);
    EXPECT_FALSE(title.GetChapterEnd(6)) << "reached, but never to its end";
}

TEST(TitleDataTest, TheChaptersReadCountTheLastOnlyOnceItIsEnded) {
    // A chapter that has been reached counts as being read, so reaching 3 means 2 are read, even
    // with an end recorded for it. Only an ended last chapter adds itself: 5 of 5 gives 4 before
    // its end and 5 after. Reaching none gives 0, not -1.
    const struct {
        int reached, last;
        bool ended;
        int read;
    } cases[] = {
        {0, 5, false, 0}, {3, 5, false, 2}, {3, 5, true, 2},
        {5, 5, false, 4}, {5, 5, true, 5},  {1, 1, true, 1},
    };
    for (const auto& [reached, last, ended, read] : cases) {
        TitleData title;
        title.playMaxChapter = reached;
        title.total_turn = last;
        if (ended) title.SetChapterEnd(reached, 1);
        EXPECT_EQ(title.ChaptersRead(), read) << reached << " of " << last << ", ended " << ended;
        EXPECT_EQ(title.IsLastChapterFinished(), ended && reached == last) << reached;
    }
}

}  // namespace
}  // namespace quillmere::records
