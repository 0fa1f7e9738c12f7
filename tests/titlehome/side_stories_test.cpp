#include "titlehome/side_stories/popup_special_story.h"

#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "support/engine/world_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::titlehome {
namespace {

using records::ScenarioSubData;
using records::UserScenarioSubData;
using session::Store;

SideStory Story(int chapter, int category, int price) {
    auto story = std::make_shared<ScenarioSubData>();
    story->tid = chapter;
    story->seq_chapter = chapter;
    story->category = category;
    story->price = price;
    story->filterType = 0;
    story->filterId = 0;
    story->scenarioOrder = chapter;
    story->display_yn = "Y";
    return story;
}

std::shared_ptr<UserScenarioSubData> State(int chapter, bool bought, bool playable) {
    auto state = std::make_shared<UserScenarioSubData>();
    state->seq_chapter = chapter;
    state->isObtain = bought;
    state->isPossiblePlay = playable;
    return state;
}

class SideStoriesTest : public test::WorldTest {
protected:
    SideStoriesTest() {
        Store().SetUserData(std::make_shared<records::UserData>());
        mRoot = Build(R"(<Object>
          <ScenarioSubItem mToggleUnlocked="@Unlocked" mToggleNeedToPurchase="@Needs"/>
          <Object name="Unlocked"><Toggle/></Object>
          <Object name="Needs"><Toggle/></Object>
        </Object>)");
        mItem = mRoot->GetComponent<ScenarioSubItem>();
    }

    engine::Ref<engine::Object> mRoot;
    engine::Ref<ScenarioSubItem> mItem;
};

TEST_F(SideStoriesTest, TheUserStateDecidesWhatAnEntryOffers) {
    const struct {
        int category, price;
        std::shared_ptr<UserScenarioSubData> state;
        bool unlocked, purchase;
    } cases[] = {
        {1, 30, nullptr, false, true},
        {1, 0, nullptr, true, false},  // free stories of the first category are open
        {1, 30, State(7, true, false), true, false},
        {1, 30, State(7, false, true), true, true},
        {3, 0, nullptr, false, false},                // an ending not reached
        {3, 30, State(7, true, true), false, false},  // bought, but its ending is not reached
    };
    for (const auto& c : cases) {
        Store().userData()->SetUserScenarioSubData(c.state ? c.state : State(7, false, false));
        mItem->SetData(Story(7, c.category, c.price));
        EXPECT_EQ(mItem->isUnlocked(), c.unlocked) << c.category << " " << c.price;
        EXPECT_EQ(mItem->needToPurchase(), c.purchase) << c.category << " " << c.price;
    }
}

TEST_F(SideStoriesTest, AReusedEntryForgetsThePreviousStoryAndFollowsARental) {
    Store().userData()->SetUserScenarioSubData(State(7, true, true));
    mItem->SetData(Story(7, 1, 30));
    ASSERT_TRUE(mItem->isUnlocked());
    mItem->SetData(Story(8, 1, 30));
    EXPECT_FALSE(mItem->isUnlocked()) << "the bought story's state stayed on the entry";

    Store().userData()->SetUserScenarioSubData(State(8, true, true));
    EXPECT_TRUE(mItem->isUnlocked());
    EXPECT_FALSE(mItem->needToPurchase());
}

TEST_F(SideStoriesTest, AStoryOutsideTheTabsIsLeftOutAndTheRestShown) {
    const auto popup = Build(R"(<Object>
      <PopupSpecialStory mCategoryTabs="@Tab1,@Tab2" mCategoryContainers="@List1,@List2"/>
      <Object name="Tabs"><ToggleGroup/>
        <Object name="Tab1"><Toggle group="@Tabs"/></Object>
        <Object name="Tab2"><Toggle group="@Tabs"/></Object>
      </Object>
      <Object name="List1"><ScenarioSubCategoryContainer/></Object>
      <Object name="List2"><ScenarioSubCategoryContainer/></Object>
    </Object>)");
    Store().ClearScenarioSubData();
    Store().SetScenarioSubData(Story(101, 2, 0));
    Store().SetScenarioSubData(Story(102, 9, 0));
    popup->GetComponent<PopupSpecialStory>()->Init(5);
    EXPECT_FALSE(popup->Find("Tabs/Tab1")->IsActiveSelf());
    EXPECT_TRUE(popup->Find("Tabs/Tab2")->IsActiveSelf());
    EXPECT_EQ(popup->Find("List2")->GetComponent<ScenarioSubCategoryContainer>()->data().size(),
              1u);
    EXPECT_FALSE(popup->Find("Tabs/Tab2")->GetComponent<engine::Toggle>()->IsOn())
        << "a category beyond the lists selects nothing";
}

TEST_F(SideStoriesTest, TheTitlePagesNameTheTopBarUntilTheirButtonClosesThem) {
    auto title = std::make_shared<records::TitleData>();
    title->localization_original = "writers";
    title->localization_summary = "summary";
    title->localization_how_to_play = "how to play";
    Store().OpenTitle(title);
    Store().localizationData.insert(
        {{"writers", "Ann Lee"}, {"summary", "A summer"}, {"how to play", "Tap on"}});
    ui::TextTranslator::SetTranslateHandler(
        [](auto, std::string_view key) { return std::string(key); });
    Store().ClearScenarioSubData();
    const auto root = Build(R"(<Object>
      <PopupSpecialStory mScenarioSubInformations="@About,@Play" m_TopButton="@Top"
                         mTopText="@Top/Label"/>
      <Object name="Top"><Button/><Object name="Label"><Text/></Object></Object>
      <Object name="About"><ScenarioSubInfo mTextWriters="@About/W" mTextDescription="@About/D"/>
        <Object name="W"><Text/></Object><Object name="D"><Text/></Object></Object>
      <Object name="Play" active="false"><ScenarioSubInfo mTextDescription="@Play/D"/>
        <Object name="D"><Text/></Object></Object>
    </Object>)");
    const auto popup = root->GetComponent<PopupSpecialStory>();
    const auto label = [&] {
        return root->Find("Top/Label")->GetComponent<engine::Text>()->GetText();
    };
    popup->Init(0);
    EXPECT_EQ(root->Find("About/W")->GetComponent<engine::Text>()->GetText(), "Ann Lee");
    EXPECT_EQ(root->Find("About/D")->GetComponent<engine::Text>()->GetText(), "A summer");
    EXPECT_EQ(root->Find("Play/D")->GetComponent<engine::Text>()->GetText(), "Tap on");

    popup->OpenSubInfo(1);  // its page is hidden
    EXPECT_EQ(label(), "{UI_TITLE_SCENARIO_SUB}");
    popup->OpenSubInfo(0);
    EXPECT_EQ(label(), "{UI_SCENARIO_SUB_INFO_TITLE}");
    root->Find("Top")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(root->Find("About")->IsActiveSelf());
    EXPECT_EQ(label(), "{UI_TITLE_SCENARIO_SUB}");
}

}  // namespace
}  // namespace quillmere::titlehome
