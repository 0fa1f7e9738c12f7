/*
 * Checks the rules by which JSON becomes records: how keys are matched, what null does, which
 * conversions are allowed, and how a failure names its place. The parameterized tests run twice,
 * once binding straight from text and once from a value parsed beforehand, so the two readers
 * cannot drift apart. Malformed text and very deep nesting are tested on the text reader alone.
 */
#include "records/binder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "records/commerce/wealth_data.h"
#include "records/content/dress_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "records/older/older_title_data.h"
#include "records/user/character_server_table.h"
#include "records/user/progress_data.h"

namespace quillmere::records {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Every rule must hold both for a text and for a value that is already parsed.
class BinderTest : public testing::TestWithParam<bool> {
protected:
    template <class T>
    T Read(std::string_view text) const {
        // True reads the text directly; false parses it first and binds the parsed value.
        return GetParam() ? FromText<T>(text) : FromJson<T>(engine::ParseJson(text));
    }

    template <class T>
    std::string ErrorOf(std::string_view text) const {
        // Only BindError is turned into a message, so an exception of another type still fails the
        // test. A read that succeeds gives "no error", which matches none of the expected places.
        try {
            Read<T>(text);
        } catch (const BindError& error) {
            return error.what();
        }
        return "no error";
    }
};

INSTANTIATE_TEST_SUITE_P(Records, BinderTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Text" : "Parsed"; });

TEST_P(BinderTest, KeysBindInAnyLetterCaseAndUnknownOnesAreSkippedWhole) {
    // The seq_title of 9 sits inside an unknown key and must not replace the 7. The thumb looks
    // like a date but has to stay the text it was.
    const auto title =
        Read<TitleData>(R"({"SEQ_TITLE": 7, "other": {"seq_title": 9, "a": [[{}], null]},
        "main_tag": [1, 2], "thumb": "2024-01-01T00:00:00Z"})");
    EXPECT_EQ(title.seq_title, 7);
    EXPECT_THAT(title.mainTag, ElementsAre(1, 2));
    EXPECT_EQ(title.thumb, "2024-01-01T00:00:00Z");
}

TEST_P(BinderTest, NullKeepsTheDefault) {
    // Null skips the conversion as well: hasCloset stays true here, although an unsuitable text
    // would make it false.
    const auto title = Read<TitleData>(
        R"({"romance_yn": null, "closet_active_yn": null, "wait_chapter_info": null})");
    EXPECT_EQ(title.romance_yn, "Y");
    EXPECT_TRUE(title.hasCloset);
    EXPECT_EQ(title.wait_chapter_info, nullptr);
    EXPECT_EQ(Read<Ptr<TitleData>>("null"), nullptr);

    // Null leaves the list pointer empty while [] creates a list without elements, so the two can
    // be told apart afterwards.
    const auto info =
        Read<UserWealthData::UserInfo>(R"({"user_buff_list": null, "user_month_sub_list": []})");
    EXPECT_FALSE(info.userBuffList);
    EXPECT_TRUE(info.userSubscribeInfoList);
}

TEST_P(BinderTest, NullElementsAreDroppedFromRecordListsButHoldTheirPlaceAmongValues) {
    // A list of records shrinks from three to one here. In a list of plain values the null becomes
    // an empty text, so "c" keeps index 2.
    EXPECT_EQ(Read<List<ChapterInfo>>(R"([null, {"seq_chapter": 1}, null])").size(), 1U);
    EXPECT_THAT(Read<std::vector<std::string>>(R"(["a", null, "c"])"), ElementsAre("a", "", "c"));
}

TEST_P(BinderTest, NumbersAndDecimalTextsStandInForEachOther) {
    // Five billion does not fit in 32 bits, so seq_product has to be wider. The 3.0 is accepted
    // for a whole number because nothing is lost.
    const auto item = Read<GiftData::GiftItem>(
        R"({"item_id": 7, "item_category": 1.5, "item_qny": "-12", "seq_product": 5000000000, "seq_title": 3.0})");
    EXPECT_EQ(item.item_id, "7");
    EXPECT_EQ(item.item_category, "1.5");
    EXPECT_EQ(item.item_qny, -12);
    EXPECT_EQ(item.seq_product, 5'000'000'000);
    EXPECT_EQ(item.seq_title, 3);
}

TEST_P(BinderTest, ANumberCarriedAsTextNeverFailsItsDocument) {
    // The empty text and the one too large for 32 bits both end as 0 without an error, unlike the
    // text "x" for seq_title in the failure table below.
    const auto title = Read<ResourceTitleData>(
        R"({"possession_gem": "", "discount_rate": "5000000000", "total_turn": "12", "wait_free_time": 60})");
    EXPECT_EQ(title.possession_gem, 0);
    EXPECT_EQ(title.discount_rate, 0);
    EXPECT_EQ(title.total_turn, 12);
    EXPECT_EQ(title.wait_free_time, 60);
}

TEST_P(BinderTest, DateTimesAreUnshiftedUnixSeconds) {
    // Seconds before 1970 are not counted backwards: -1 becomes the smallest date. The huge 1e300
    // becomes the largest one instead of overflowing.
    const auto endings = Read<List<UserEndListData::EndingData>>(
        R"([{"end_date": 0}, {"end_date": 1700000000}, {"end_date": -1}, {"end_date": 1e300}])");
    EXPECT_EQ(endings[0]->endDateTime, engine::DateTime(1970, 1, 1));
    EXPECT_EQ(endings[1]->endDateTime, engine::DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(endings[2]->endDateTime, engine::DateTime::MinValue());
    EXPECT_EQ(endings[3]->endDateTime, engine::DateTime::MaxValue());
}

TEST_P(BinderTest, ConversionsApplyWhileReading) {
    // Keys ignore letter case but this value does not: the small "y" turns hasCloset off, against
    // its default of true. The size 85 is stored as 0.85 and given back as 85.
    const auto title = Read<TitleData>(R"({"closet_active_yn": "y", "factor_hint_yn": "Y",
        "waiting_room_char_size": 85, "title_old_type": 1, "allinone_yn": "Y"})");
    EXPECT_FALSE(title.hasCloset);
    EXPECT_TRUE(title.hasHint);
    EXPECT_FLOAT_EQ(title.charcaterScale, 0.85F);
    EXPECT_EQ(title.waiting_room_char_size(), 85);
    EXPECT_FALSE(title.isOld());
    EXPECT_TRUE(title.allinone_title);
    EXPECT_TRUE(Read<TitleData>(R"({"title_old_type": "new"})").isOld());
    EXPECT_EQ(Read<DressRoomData>(R"({"promotion": ""})").promotionId, -1);

    // The value true and the text "True" both make a hero, while the number 3 is read as false
    // without failing the document.
    const auto rows = Read<List<CharacterServerTable>>(
        R"([{"first_name": "Ivy", "is_hero": true}, {"is_hero": "True"}, {"is_hero": 3}])");
    EXPECT_EQ(rows[0]->FirstName.Get(), "Ivy");
    EXPECT_TRUE(rows[0]->IsHero && rows[1]->IsHero);
    EXPECT_FALSE(rows[2]->IsHero);
}

TEST_P(BinderTest, WhatDoesNotFitFailsAndNamesItsPlace) {
    // A place starts at $ and uses the key as the document spells it, as with MAIN_TAG. Indexes
    // count the dropped nulls too, so the 5 after a null is [2]. The numbers are chosen at the
    // edges: 2147483648 is one above the 32-bit limit, and 18446744073709551615 exceeds a signed
    // 64-bit value.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$: expected an object"},
        {R"({"resource": {}})", "$.resource: expected an array"},
        {R"({"resource": [{}, null, 5]})", "$.resource[2]: expected an object"},
        {R"({"resource": [{"seq_title": "x"}]})", "$.resource[0].seq_title"},
        {R"({"resource": [{"seq_title": 2147483648}]})", "$.resource[0].seq_title"},
        {R"({"resource": [{"seq_title": 1.5}]})", "$.resource[0].seq_title"},
        {R"({"resource": [{"start_date": 18446744073709551615}]})", "$.resource[0].start_date"},
        {R"({"resource": [{"thumb": []}]})", "$.resource[0].thumb"},
        {R"({"resource": [{"MAIN_TAG": [1, true]}]})", "$.resource[0].MAIN_TAG[1]"},
    };
    for (const auto& [text, place] : cases)
        EXPECT_THAT(ErrorOf<ResourceMainData>(text), HasSubstr(place)) << text;
}

TEST(BinderTextTest, MalformedTextFailsAndDeepNestingIsHarmless) {
    // In turn: no document at all, brackets left open, and text left over after a complete object.
    for (const char* text : {"", R"({"resource": [{"seq_title": 1})", "{} x"}) {
        EXPECT_THROW(FromText<ResourceMainData>(text), BindError) << text;
    }
    // A reader that called itself for each of the 200,000 levels could run out of stack. The
    // seq_title behind them shows that skipping stops exactly at the matching bracket.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    EXPECT_EQ(FromText<TitleData>(R"({"other": )" + deep + R"(, "seq_title": 4})").seq_title, 4);
}

}  // namespace
}  // namespace quillmere::records
