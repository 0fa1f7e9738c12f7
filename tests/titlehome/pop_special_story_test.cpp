/*
 * Opens the packed PopSpecialStory prefab and checks that the label colour of its tabs follows the
 * info panel. Opening a tab's info marks that tab alone, and hiding the panel clears the mark.
 */
#include "titlehome/side_stories/pop_special_story.h"

#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

class PopSpecialStoryTest : public test::WorldTest {
protected:
    PopSpecialStoryTest() { UsePackedAssets(); }
};

TEST_F(PopSpecialStoryTest, ATabIsMarkedUntilItsInfoPanelIsHidden) {
    const auto root = engine::Instantiate("home/PopSpecialStory");
    root->SetActive(true);
    const auto popup = root->GetComponent<PopSpecialStory>();
    RunFor(0.1F);
    const auto colour = [&](const char* tab) {
        return root->Find(std::string("Panel/Box/Tabs/") + tab + "/Label")
            ->GetComponent<engine::Text>()
            ->GetColor();
    };
    const engine::Color plain{137 / 255.F, 137 / 255.F, 137 / 255.F, 1};
    const engine::Color selected{229 / 255.F, 120 / 255.F, 229 / 255.F, 1};

    popup->OpenTitleInfo("Button_way");
    RunFor(0.1F);
    EXPECT_EQ(colour("Button_way"), selected);
    EXPECT_EQ(colour("Button_intro"), plain);
    ASSERT_TRUE(root->FindDeep("Info")->IsActive());

    // No frame runs between hiding the panel and reading the colour, so the tabs must be redrawn
    // during the SetActive call itself, not on a later update.
    root->FindDeep("Info")->SetActive(false);
    EXPECT_EQ(colour("Button_way"), plain) << "hiding the panel draws the tabs plain again";
}

}  // namespace
}  // namespace quillmere::titlehome
