/*
 * Checks the player's side of the records: worn slots, chapter factors, change notices, progress
 * within a title, running buffs and factor totals. The tests go through User(), the player data
 * that the fixture's store holds, and the setters used here both store a record and tell
 * subscribers about it. Several results join that data with something else, such as the store's
 * clock and current title, a parsed factor table or the story tables behind a port.
 */
#include "core/ports/ports.h"
#include "records/content/dress_data.h"
#include "support/services/store_test.h"
#include "support/services/story_tables.h"

namespace quillmere::records {
namespace {

using testing::ElementsAre;
using UserDataTest = test::StoreTest;

TEST_F(UserDataTest, SlotsGrowAndCountWhatIsWorn) {
    UserTitleCharacterData character;
    EXPECT_EQ(character.GetSlotValue(3), -1);
    character.SetSlotValue(3, 100);
    character.SetSlotValue(3, 200);
    // Slots count from 1 and -1 means empty, so filling slot 3 first creates two empty ones before
    // it.
    EXPECT_THAT(character.slots(), ElementsAre(-1, -1, 200));
    EXPECT_EQ(character.equipCount(), 1);
    // Slot 14 lies past the three that exist, and the read falls on the last of them.
    EXPECT_EQ(character.GetSlotValue(14), 200);
    character.SetSlotValue(3, -1);
    EXPECT_EQ(character.equipCount(), 0);
    // Writing is stricter than reading: a slot below 1 throws instead of moving to the nearest
    // one.
    EXPECT_THROW(character.SetSlotValue(0, 1), std::out_of_range);
}

TEST_F(UserDataTest, ASetIsCurrentOnlyWhenNothingElseIsWorn) {
    // Each item has to sit in the slot its own slot_index names. An extra item in slot 14 breaks
    // the match, and so do the right two items in swapped slots.
    const auto set =
        MakeList<DressItemData>(R"([{"tid": 5, "slot_index": 1}, {"tid": 6, "slot_index": 2}])");
    EXPECT_TRUE(
        Make<UserTitleCharacterData>(R"({"slot_1": 5, "slot_2": 6})")->IsCurrentDressSet(set));
    EXPECT_FALSE(Make<UserTitleCharacterData>(R"({"slot_1": 5, "slot_2": 6, "slot_14": 7})")
                     ->IsCurrentDressSet(set));
    EXPECT_FALSE(
        Make<UserTitleCharacterData>(R"({"slot_1": 6, "slot_2": 5})")->IsCurrentDressSet(set));
}

TEST_F(UserDataTest, FactorTextIsHeldAsNumbers) {
    // An absent factor stays absent, but an empty text is read as one unreadable number and
    // becomes 0, as the x between two commas does.
    EXPECT_EQ(Make<UserCurrentChapterData>("{}")->factorString(), std::nullopt);
    EXPECT_EQ(Make<UserCurrentChapterData>(R"({"factor": "3,x,-2"})")->factorString(), "3,0,-2");
    EXPECT_EQ(Make<UserCurrentChapterData>(R"({"factor": ""})")->factorString(), "0");
}

TEST_F(UserDataTest, ObserversHearOfRealChangesUntilDisposed) {
    std::vector<std::string> heard;
    auto handle = User().Subscribe(
        mOwner, {
                    .userTitleItemObserver =
                        [&](auto tid, auto) { heard.push_back("item " + std::to_string(tid)); },
                    .uniqueFactorObserver =
                        [&](auto, auto old, auto now) {
                            // The old record is null the first time a factor is seen, so it has to
                            // be tested before its value is read.
                            heard.push_back((old ? std::to_string(old->value) : "new") + ">" +
                                            std::to_string(now->value));
                        },
                    .legacyChoiceObserver = [&](auto key, bool, bool) { heard.push_back(key); },
                });
    // The repeated value 2 is not announced; the step to 3 is, together with the old value.
    User().SetUniqueFactors(MakeList<UserUniqueFactor>(
        R"([{"seq_factor": 1, "value": 2}, {"seq_factor": 1, "value": 2}, {"seq_factor": 1, "value": 3}])"));
    User().SetObtainChoiceKeys({"key", "key"});
    User().SetUserTitleItemData(8, Make<UserTitleItemData>("{}"));
    // A second record under a tid the player already has is no news, so "item 8" is heard once.
    User().SetUserTitleItemData(8, Make<UserTitleItemData>("{}"));
    // After this the subscription is gone, so "late" is stored without being heard.
    handle.Dispose();
    User().AddObtainChoiceKey("late");
    EXPECT_THAT(heard, ElementsAre("new>2", "2>3", "key", "item 8"));
}

// Titles of one series number their chapters, side stories, endings and costumes alike, so what
// the player has in one must not show in the next.
TEST_F(UserDataTest, AnotherTitleStartsWithoutTheLastOnesProgress) {
    User().EnterTitle(1);
    User().SetUserChapterInfo(
        Make<UserChapterListNewData>(R"({"seq_chapter": 2, "possession_date": 9})"));
    User().SetUserScenarioSubData(Make<UserScenarioSubData>(R"({"seq_chapter": 101})"));
    User().SetUserEndData(Make<UserEndListData::EndingData>(R"({"id": "happy"})"));
    User().SetUserTitleItemData(10111, Make<UserTitleItemData>(R"({"dress_tid": 10111})"));

    // Entering the same title again must keep the progress; only a change of title clears it.
    User().EnterTitle(1);
    EXPECT_TRUE(User().GetUserChapterInfo(2) && User().GetUserScenarioSubData(101) &&
                User().GetUserEndData("happy") && User().HasUserTitleItemData(10111));
    User().EnterTitle(2);
    EXPECT_FALSE(User().GetUserChapterInfo(2) || User().GetUserScenarioSubData(101) ||
                 User().GetUserEndData("happy") || User().HasUserTitleItemData(10111));
}

TEST_F(UserDataTest, BuffValuesSumRunningBuffsOrFallBackToTheAdvertisedFigure) {
    // No attendance buff is running below, so GetAttendBuffValue has to take its 50 from this
    // text.
    Store().localizationData["ui_attendance_reward_default"] = "50";
    Store().seqTitle = 3;
    Store().SetServerTimestamp(100);
    // Title 0 stands for every title, so 10 + 5 = 15 for title 3. The 20 belongs to title 4, and
    // the 40 ended at 100, which is the current second: an end date is already outside the buff's
    // time.
    Store().SetUserWealthData(Make<UserWealthData>(R"({"user_info": {"user_buff_list": [
        {"buff_name": "CHOICE_DISCOUNT", "seq_title": 0, "buff_value": 10, "end_date": 101},
        {"buff_name": "CHOICE_DISCOUNT", "seq_title": 3, "buff_value": 5, "end_date": 101},
        {"buff_name": "CHOICE_DISCOUNT", "seq_title": 4, "buff_value": 20, "end_date": 101},
        {"buff_name": "CHOICE_DISCOUNT", "seq_title": 3, "buff_value": 40, "end_date": 100}]}})"));
    EXPECT_EQ(User().GetChoiceBuffValue(), 15);
    EXPECT_EQ(User().GetAttendBuffValue(), 50);
}

TEST_F(UserDataTest, AFactorTotalAddsItsLinkedStoryFactorAndAnUndefinedOneIsZero) {
    // Story factor 30 holds 4; the title has no other.
    const auto tables = std::make_shared<test::StoryTables>();
    tables->factors = {{30, 4}};
    core::InstallPort<core::StoryTablesPort>(tables);
    // Factors 1 and 2 share story factor 30, while factor 3 links to 31, which the story tables do
    // not hold.
    Parse("TITLE_CHARACTER_UNIQUE_FACTOR.json", R"([{"seq_factor": 1, "link_tool_factor_id": 30},
        {"seq_factor": 2, "link_tool_factor_id": 30}, {"seq_factor": 3, "link_tool_factor_id": 31}])");
    User().SetUniqueFactors(MakeList<UserUniqueFactor>(R"([{"seq_factor": 1, "value": 10}])"));

    // The player's 10 and the story's 4 add up to 14. Factor 2 has no player value and returns the
    // story's 4 alone.
    EXPECT_EQ(User().GetTotalFactorValue(1), 14);
    EXPECT_EQ(User().GetTotalFactorValue(2), 4);
    EXPECT_EQ(User().GetTotalFactorValue(3), 0) << "neither the player nor the story has it";
    // This has to come before factor 7 is read, because that read logs the very text being ruled
    // out. A defined factor without a value is a quiet zero; an undefined one is an error as well.
    EXPECT_FALSE(TookError("유니크"));
    EXPECT_EQ(User().GetTotalFactorValue(7), 0);
    EXPECT_TRUE(TookError("UserData : 유니크 팩터 접근 실패 (ID: 7)\n"));
}

}  // namespace
}  // namespace quillmere::records
