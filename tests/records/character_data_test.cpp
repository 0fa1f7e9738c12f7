/*
 * Checks content records bound straight from JSON text, with no store, clock or player behind
 * them. FromText builds each record from a small document, and the test then asks the record's
 * methods for what they derive from its fields. Fields left out of the JSON show the defaults
 * those methods fall back on.
 */
#include "records/content/character_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "records/binder.h"

namespace quillmere::records {
namespace {

using testing::ElementsAre;

TEST(CharacterDataTest, MilestonesCountFromOneAndOutOfRangeReadsTheNearest) {
    auto gauge = FromText<TitleCharacterProgressData>(
        R"({"plate_base": "base", "value_list": [10, 20, 30], "plate_list": ["a", "b", "c"]})");
    // Index 0 and below read the first value but the base plate; 7 reads the third entry of both
    // lists.
    const std::tuple<int, int, std::string> cases[] = {
        {-3, 10, "base"}, {0, 10, "base"}, {1, 10, "a"}, {3, 30, "c"}, {7, 30, "c"},
    };
    for (const auto& [index, value, plate] : cases) {
        EXPECT_EQ(gauge.GetValue(index), value) << index;
        EXPECT_EQ(gauge.GetPlate(index), plate) << index;
    }

    const TitleCharacterProgressData empty =
        FromText<TitleCharacterProgressData>(R"({"plate_base": "base"})");
    EXPECT_EQ(empty.GetValue(1), TitleCharacterProgressData::kDefaultValue);
    EXPECT_EQ(empty.GetPlate(0), "") << "no plates, no base plate either";

    // Index 5 grows the two values to five, filling the gap with zeros. The plates still hold
    // three entries from the JSON, so one blank is enough there.
    gauge.values = {1, 2};
    gauge.SetValue(5, 9);
    EXPECT_THAT(gauge.values, ElementsAre(1, 2, 0, 0, 9));
    gauge.SetPlate(5, "e");
    EXPECT_THAT(gauge.plates, ElementsAre("a", "b", "c", "", "e"));
}

TEST(CharacterDataTest, ASpeechSaysTheHighestLineWhoseThresholdIsReached) {
    const auto speech = FromText<CharacterSpeechData>(
        R"({"trigger_value_list": [0, 50, 80, 100], "speech": ["low", "mid", "high"]})");
    // The fourth threshold has no line of its own, so 500 passes 100 and still says the third
    // line.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-1, ""}, {0, "low"}, {79, "mid"}, {80, "high"}, {500, "high"},
    };
    for (const auto& [sum, line] : cases) EXPECT_EQ(speech.LineFor(sum), line) << sum;
}

TEST(CharacterDataTest, SideStoryPricesRoundDownAndMainFactorsAreOnlyOne) {
    // A quarter off 150 leaves 112.5, cut to 112. Without a price both figures stay at -1.
    const std::tuple<const char*, int, int> prices[] = {
        {R"({"price": 150, "sale": 25})", 150, 112},
        {R"({"price": 300, "sale": 10})", 300, 270},
        {R"({"price": 80, "sale": 100})", 80, 0},
        {R"({})", -1, -1},
    };
    for (const auto& [json, raw, final] : prices) {
        const auto story = FromText<ScenarioSubData>(json);
        EXPECT_EQ(story.rawPrice(), raw) << json;
        EXPECT_EQ(story.finalPrice(), final) << json;
    }

    for (const auto& [value, main] : {std::pair{1, 1}, {2, 0}, {0, 0}}) {
        const auto factor =
            FromText<Data_UniqueFactor>(R"({"main_unique_factor": )" + std::to_string(value) + "}");
        EXPECT_EQ(factor.mainUniqueFactor(), main) << value;
    }
}

TEST(CharacterDataTest, AShopItemLogsEveryFieldOnALineOfItsOwn) {
    const auto item = FromText<Shop_Item>(
        R"({"tid": 4, "seq_title": 2, "name": "Tea", "icon": "cup", "cost": 30,
        "description": "Warm", "factor_id_list": "7,8", "factor_value_list": "1,2"})");
    // A missing tip still gets its line, with nothing after the colon.
    EXPECT_EQ(item.ToString(),
              "\ntid : 4\nseq_title : 2\nname : Tea\nicon : cup\ncost : 30\ndesc : Warm"
              "\nfactor_id_list : 7,8\nfactor_value_list : 1,2\ntip : ");
}

}  // namespace
}  // namespace quillmere::records
