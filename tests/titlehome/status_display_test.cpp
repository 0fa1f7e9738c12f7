/*
 * Feeds numbers to the titlehome widgets and compares what they show, report or collect. The range
 * test builds a small object tree from markup, sends values through the display and reads the
 * three texts back, while a listener records what was reported. The milestone test works on a
 * plain gauge record and needs no tree. The scaler test checks how repeated entries in the markup
 * merge into one map.
 */
#include "titlehome/progress/status_display.h"

#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "support/engine/world_test.h"
#include "titlehome/legacy_title_scaler.h"
#include "titlehome/progress/popup_progress.h"

namespace quillmere::titlehome {
namespace {

class HomeWidgetsTest : public test::WorldTest {};

TEST_F(HomeWidgetsTest, ARangeClampsItsValueButReportsWhatWasAsked) {
    const auto root = Build(R"(<Object>
      <StatusDisplay><values><Item id="7" textMinValue="@Min" textValue="@Value" textMaxValue="@Max"/></values></StatusDisplay>
      <Object name="Min"><Text/></Object><Object name="Value"><Text/></Object><Object name="Max"><Text/></Object>
    </Object>)");
    const auto display = root->GetComponent<StatusDisplay>();
    const auto text = [&](const char* name) {
        return root->Find(name)->GetComponent<engine::Text>()->GetText();
    };
    int reported = 0;
    // The listener is found by the item's id, 7. SetValues below reaches the same item with 0, so
    // its first argument is not that id.
    display->Values(7)->onValueChanged.Add(*display, [&](int value) { reported = value; });

    // A percentage is the share of the range, rounded down: 2 of 0 to 3 is 66, and 153 of 100 to
    // 200 is 53. An empty or inverted range shows 0 of 100 and must not divide by its width.
    const struct {
        int value, min, max;
        bool percentage;
        const char* shown;
    } cases[] = {
        {4, 0, 10, true, "0 40 100"},
        {2, 0, 3, true, "0 66 100"},
        {150, 0, 100, true, "0 100 100"},
        {-5, 0, 100, true, "0 0 100"},
        {0, 0, 0, true, "0 0 100"},
        {0, 0, -1, true, "0 0 100"},
        // Whole shares that single precision reads one short.
        {53, 0, 100, true, "0 53 100"},
        {59, 0, 100, true, "0 59 100"},
        {153, 100, 200, true, "0 53 100"},
        {150, 0, 100, false, "0 100 100"},
        {250, 200, 300, false, "200 250 300"},
    };
    for (const auto& row : cases) {
        display->SetValues(0, "", row.value, row.min, row.max, row.percentage);
        EXPECT_EQ(text("Min") + " " + text("Value") + " " + text("Max"), row.shown);
        // The listener gets the number as asked, before clamping: the third row shows 100 but
        // reports 150.
        EXPECT_EQ(reported, row.value);
    }
}

TEST_F(HomeWidgetsTest, TheMilestoneIsTheHighestOneReached) {
    records::TitleCharacterProgressData gauge;
    EXPECT_EQ(ProgressItem::MilestoneFor(gauge, 50), ProgressItem::kNoMilestone);
    // Milestones count from 1. The trailing 0 is no milestone, or 500 would give 4 and not 3.
    gauge.values = {10, 40, 80, 0};
    for (const auto [value, milestone] : {std::pair{9, -1}, {10, 1}, {79, 2}, {80, 3}, {500, 3}}) {
        EXPECT_EQ(ProgressItem::MilestoneFor(gauge, value), milestone) << value;
    }
}

TEST_F(HomeWidgetsTest, ARepeatedTitleAddsCharactersAndARepeatedCharacterKeepsItsSize) {
    const auto scaler = Build(R"(<Object><LegacyTitleScaler><titles>
      <Item index="4"><items><Item index="3" size="0.8"/></items></Item>
      <Item index="4"><items><Item index="3" size="2"/><Item index="1" size="1.5"/></items></Item>
    </titles></LegacyTitleScaler></Object>)");
    // Both entries for title 4 end up in one map. Character 3 keeps the 0.8 it got first, the
    // later 2 is dropped, and character 1 is added behind it.
    const auto scales = scaler->GetComponent<LegacyTitleScaler>()->ToMap().at(4);
    EXPECT_THAT(scales.Keys(), testing::ElementsAre(3, 1));
    EXPECT_EQ(*scales.Find(3), 0.8f);
}

}  // namespace
}  // namespace quillmere::titlehome
