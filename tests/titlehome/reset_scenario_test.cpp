#include <gtest/gtest.h>

#include "titlehome/reset/popup_reset_scenario.h"

#include "core/prefs/prefs.h"
#include "records/content/title_data.h"
#include "session/store.h"
#include "story/action/data_game.h"
#include "story/action/data_game_storage.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

TEST(ResetScenarioScroll, BringsTheRowIntoViewWithinTheEnds) {
    struct Case {
        float rowY, viewport, content, position;
    };
    const Case cases[] = {
        {-500, 600, 600, 1},  // content no taller than the window stays at the top
        {0, 600, 1200, 1},    // a row above the middle of the window
        {-600, 600, 1200, 0.5f},
        {-1100, 600, 1200, 0},  // past the end
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PopupResetScenario::ScrollPositionFor(c.rowY, c.viewport, c.content),
                        c.position)
            << c.rowY << " in " << c.content;
    }
}

constexpr int kTitle = 7;
constexpr char kClassicPlace[] = "current_story_info_7";

class ResetScenarioWipe : public test::WorldTest {
protected:
    ResetScenarioWipe() { session::Store().seqTitle = kTitle; }

    action::Data_Game mPlace;
};

// A side story read since the last main chapter leaves the session in the side story; the reset
// moves the main story all the same, so its old place must go in both engines.
TEST_F(ResetScenarioWipe, ForgetsTheMainStoryPlaceAfterASideStory) {
    for (const auto flag : {Enums::TitleVersionFlag::OLD, Enums::TitleVersionFlag::NEW}) {
        auto title = std::make_shared<records::TitleData>();
        title->seq_title = kTitle;
        title->titleVersionFlag = flag;
        session::Store().OpenTitle(title);
        session::Store().storyType = static_cast<int>(Enums::StoryType::MAIN);
        action::Data_GameStorage::SaveData(&mPlace);
        core::Prefs::SetString(kClassicPlace, "UlvoStoryScenario_3_2");
        session::Store().storyType = static_cast<int>(Enums::StoryType::SIDE);

        PopupResetScenario::WipeResumePoint();

        const bool classic = flag == Enums::TitleVersionFlag::OLD;
        EXPECT_EQ(core::Prefs::GetString(kClassicPlace).empty(), classic);
        EXPECT_EQ(action::Data_GameStorage::mSaveData().empty(), !classic);
    }
}

}  // namespace
}  // namespace quillmere::titlehome
