/*
 * Checks the side story popup from single entries up to whole lists, on small scenes built from
 * markup. The records go into the session store first; ScenarioSubItem,
 * ScenarioSubCategoryContainer or PopupSpecialStory is then filled by SetData or Init, and the
 * tests read the resulting toggles, images, texts and lists. The store is shared, so tests that
 * fill lists from it clear its stories beforehand. Several tests fill the same object twice,
 * because entries and lists are reused and must not keep anything of their former content.
 */
#include "titlehome/side_stories/popup_special_story.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "support/engine/world_test.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {
namespace {

using records::ScenarioSubData;
using records::UserScenarioSubData;
using session::Store;

// A visible story without a filter. The chapter number doubles as id and as sort order, so stories
// come out by chapter unless a test sets scenarioOrder itself.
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

// The user's side of a story, tied to it by the chapter number. A state for another chapter says
// nothing about the story under test.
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
        // Fresh user data for each test keeps a story bought in one test from being open in the
        // next.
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

// Runs one entry through the combinations of category, price and user state. Being unlocked and
// being for sale are separate answers: a story that is playable but not bought gives true for
// both, while an ending that is not reached gives false for both, even at a price of 30.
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
        // The cases share one user data object, so a case without a state writes an explicit "not
        // bought, not playable" over what the case before it left for chapter 7.
        Store().userData()->SetUserScenarioSubData(c.state ? c.state : State(7, false, false));
        mItem->SetData(Story(7, c.category, c.price));
        EXPECT_EQ(mItem->isUnlocked(), c.unlocked) << c.category << " " << c.price;
        EXPECT_EQ(mItem->needToPurchase(), c.purchase) << c.category << " " << c.price;
    }
}

// Story 8 has no user state at first, so the entry must work out its answer afresh and not keep
// the one from story 7.
TEST_F(SideStoriesTest, AReusedEntryForgetsThePreviousStoryAndFollowsARental) {
    Store().userData()->SetUserScenarioSubData(State(7, true, true));
    mItem->SetData(Story(7, 1, 30));
    ASSERT_TRUE(mItem->isUnlocked());
    mItem->SetData(Story(8, 1, 30));
    EXPECT_FALSE(mItem->isUnlocked()) << "the bought story's state stayed on the entry";

    // SetData is not called again here. The entry already shows story 8 and must follow the new
    // user state by itself.
    Store().userData()->SetUserScenarioSubData(State(8, true, true));
    EXPECT_TRUE(mItem->isUnlocked());
    EXPECT_FALSE(mItem->needToPurchase());
}

// Goes from category 3 to others and back, so the background has to be switched on again as well
// as off. What is read is the enabled flag of the Image component, not the active flag of its
// object.
TEST_F(SideStoriesTest, OnlyAClassicEndingEntryGoesWithoutItsBackgroundAlsoWhenReused) {
    const auto root = Build(R"(<Object>
      <ScenarioSubItem mBackground="@Background"/>
      <Object name="Background"><Image/></Object>
    </Object>)");
    const auto item = root->GetComponent<ScenarioSubItem>();
    const auto background = root->Find("Background")->GetComponent<engine::Image>();
    auto title = std::make_shared<records::TitleData>();
    title->titleVersionFlag = Enums::TitleVersionFlag::OLD;
    Store().OpenTitle(title);
    const struct {
        int category;
        bool shown;
    } steps[] = {{3, false}, {1, true}, {3, false}, {2, true}};
    for (const auto& step : steps) {
        item->SetData(Story(7, step.category, 30));
        EXPECT_EQ(background->IsEnabled(), step.shown) << "category " << step.category;
    }
}

// Categories count from 1 while the lists sit in an array, so category 2 lands in List2. Category
// 9 has no list and is dropped without disturbing the rest. The tab of category 1 hides because no
// story belongs to it.
TEST_F(SideStoriesTest, AStoryOutsideTheTabsIsLeftOutAndTheRestShown) {
    const auto popup = Build(R"(<Object>
      <PopupSpecialStory mCategoryTabs="@Tab1,@Tab2" mScenarioSubCategoryContainers="@List1,@List2"/>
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
    // The stories must be in the store by now, since Init shares them out. The 5 asks for a
    // category past the two tabs, so Tab2 stays off even though it is the only one visible.
    popup->GetComponent<PopupSpecialStory>()->Init(5);
    EXPECT_FALSE(popup->Find("Tabs/Tab1")->IsActiveSelf());
    EXPECT_TRUE(popup->Find("Tabs/Tab2")->IsActiveSelf());
    EXPECT_EQ(popup->Find("List2")->GetComponent<ScenarioSubCategoryContainer>()->data().size(),
              1u);
    EXPECT_FALSE(popup->Find("Tabs/Tab2")->GetComponent<engine::Toggle>()->IsOn())
        << "a category beyond the lists selects nothing";
}

// The IsLegacy toggle shows one of two branches, each with its own tabs and lists. Init reads the
// open title's version flag, sets the toggle and fills only the lists of the matching look.
TEST_F(SideStoriesTest, AClassicTitleListsItsStoriesInTheLegacyLook) {
    const auto popup = Build(R"(<Object>
      <PopupSpecialStory mIsLegacy="@IsLegacy" mCategoryTabs="@Tab1" mCategoryTabsLegacy="@Old1"
                         mScenarioSubCategoryContainers="@List1"
                         mScenarioSubCategoryLegacyContainers="@OldList1"/>
      <Object name="IsLegacy"><Toggle whenOn="@Legacy" whenOff="@Modern"/></Object>
      <Object name="Modern">
        <Object name="Tab1"><Toggle/></Object>
        <Object name="List1"><ScenarioSubCategoryContainer/></Object>
      </Object>
      <Object name="Legacy">
        <Object name="Old1"><Toggle/></Object>
        <Object name="OldList1"><ScenarioSubCategoryContainer/></Object>
      </Object>
    </Object>)");
    const auto data = [&](const char* list) {
        return popup->FindDeep(list)->GetComponent<ScenarioSubCategoryContainer>()->data().size();
    };
    Store().ClearScenarioSubData();
    Store().SetScenarioSubData(Story(101, 1, 0));
    // The classic title comes first so that the later modern fill could disturb the legacy list.
    // The check after the loop relies on this order.
    for (const bool classic : {true, false}) {
        auto title = std::make_shared<records::TitleData>();
        title->titleVersionFlag =
            classic ? Enums::TitleVersionFlag::OLD : Enums::TitleVersionFlag::NEW;
        // The title has to be open before Init, which picks the look from it.
        Store().OpenTitle(title);
        const auto special = popup->GetComponent<PopupSpecialStory>();
        special->Init(0);
        EXPECT_EQ(special->isLegacy(), classic);
        EXPECT_EQ(popup->Find("Legacy")->IsActiveSelf(), classic);
        EXPECT_EQ(data(classic ? "OldList1" : "List1"), 1u) << classic;
        EXPECT_TRUE(
            popup->FindDeep(classic ? "Old1" : "Tab1")->GetComponent<engine::Toggle>()->IsOn());
    }
    EXPECT_EQ(data("OldList1"), 1u) << "each look keeps its own lists";
}

TEST_F(SideStoriesTest, ACoverTakesTheInfoLinesPlaceAndGoesWithItsStory) {
    // Covers are built in, never in the title's bundles.
    auto builtIn = std::make_shared<engine::MemorySource>();
    // The entry's thumbnailCover, "cover_ball", is the file name of this path without its
    // extension. A blank 8 by 8 picture is enough, because the test only asks whether a sprite was
    // loaded.
    builtIn->Add("title0/image_title0_ui/ui/Scenario/cover_ball.png",
                 engine::EncodePng(engine::Bitmap(8, 8)));
    engine::Assets::Current().SetBuiltIn(builtIn);
    Store().localizationData["how_to_open"] = "Read the ball first";
    const auto root = Build(R"(<Object>
      <ScenarioSubItem mCover="@Cover" mTextInfo="@Info"/>
      <Object name="Cover"><Image enabled="false"/></Object>
      <Object name="Info"><Text/></Object>
    </Object>)");
    const auto item = root->GetComponent<ScenarioSubItem>();
    const auto cover = root->Find("Cover")->GetComponent<engine::Image>();
    const auto info = root->Find("Info")->GetComponent<engine::Text>();

    // This story has both a cover and an info key. The cover wins and the line stays empty,
    // although the key has a text in the store.
    auto covered = Story(7, 1, 0);
    covered->thumbnailCover = "cover_ball";
    covered->scenarioSubInfo = "how_to_open";
    item->SetData(covered);
    EXPECT_TRUE(cover->IsEnabled());
    ASSERT_TRUE(cover->GetSprite());
    EXPECT_EQ(info->GetText(), "");

    // The same info key without a cover: now its localized text must appear, and the cover that
    // the entry showed a moment ago must be switched off.
    auto plain = Story(8, 1, 0);
    plain->scenarioSubInfo = "how_to_open";
    item->SetData(plain);
    EXPECT_FALSE(cover->IsEnabled()) << "the pooled entry kept the previous story's cover";
    EXPECT_EQ(info->GetText(), "Read the ball first");
}

// The category container sorts stories into groups by filterId, gives each group one list in
// ascending order of that id, and builds a tab strip over them. The lists draw their rows from one
// shared pool. The container under orgContainer is a template and must not turn up among lists().
TEST_F(SideStoriesTest, GroupsFillTheListsInOrderAndAFilteredCategoryGetsATabForEach) {
    const auto root = Build(R"(<Object>
      <ScenarioSubCategoryContainer mTabContainer="@Strip"/>
      <Object name="Frame">
        <Object name="Strip">
          <TabContainer _tabRoot="@Tabs" _tabItem="@Tabs/Tab" _containerRoot="@Pages"
                        _containerItem="@Pages/Page"/>
          <Object name="Tabs"><ToggleGroup/>
            <Object name="Tab"><Toggle/><ScenarioSubFilterTab mIsUnlocked="@Open"/>
              <Object name="Open"><Toggle/></Object></Object>
          </Object>
          <Object name="Pages"><Object name="Page"/></Object>
        </Object>
      </Object>
      <Object name="orgContainer"><ScenarioSubContainer mItemPool="@Pool" mItemRoot="@Spare"/>
        <Object name="Spare"/></Object>
      <Object name="ListA"><ScenarioSubContainer mItemPool="@Pool" mItemRoot="@ListA"/></Object>
      <Object name="ListB"><ScenarioSubContainer mItemPool="@Pool" mItemRoot="@ListB"/></Object>
      <Object name="ListC"><ScenarioSubContainer mItemPool="@Pool" mItemRoot="@ListC"/></Object>
      <Object name="Pool"><ObjectPool origin="@Row" stash="@Stash"/>
        <Object name="Stash" active="false"/>
        <Object name="Row" active="false"><ScenarioSubItem/></Object>
      </Object>
    </Object>)");
    const auto category = root->GetComponent<ScenarioSubCategoryContainer>();
    const auto chapters = [](const engine::Ref<ScenarioSubContainer>& list) {
        std::vector<int> seen;
        for (const auto& story : list->dataCollection()) seen.push_back(story->seq_chapter);
        return seen;
    };
    // The group number becomes filterId, and a filterType of 1 marks the story as filtered. The
    // order is set apart from the chapter so that the two sortings can be told apart.
    const auto filtered = [](int chapter, int group, int order) {
        auto story = Story(chapter, 1, 0);
        story->filterType = 1;
        story->filterId = group;
        story->scenarioOrder = order;
        return story;
    };
    const auto tabs = root->FindDeep("Strip")->GetComponent<ui::TabContainer>();

    // The second round repeats the first on the same objects. A fill that only added to what is
    // there would end with more than three tabs or with doubled stories.
    for (int round = 0; round < 2; ++round) {
        // Group 5 before group 2 in the data, and within a group by order.
        category->SetData({filtered(101, 5, 1), filtered(102, 2, 3), filtered(103, 2, 1)});
        // Group 2 comes before group 5, and within group 2 order 1 comes before order 3. This
        // gives 103, 102 in the first list and 101 in the second; the third has no group and stays
        // empty.
        const auto lists = category->lists();
        ASSERT_EQ(lists.size(), 3U) << "the page template is not one of the lists";
        EXPECT_EQ(chapters(lists[0]), (std::vector{103, 102}));
        EXPECT_EQ(chapters(lists[1]), (std::vector{101}));
        EXPECT_TRUE(lists[2]->dataCollection().empty());
        EXPECT_TRUE(root->Find("Frame")->IsActiveSelf());
        ASSERT_EQ(tabs->count(), 3) << "a tab for all, and one for each group, on every fill";
        EXPECT_TRUE(tabs->GetTab<ScenarioSubFilterTab>(1)->isUnlocked());
        EXPECT_TRUE(tabs->GetTab<engine::Toggle>(0)->IsOn());
        EXPECT_FALSE(tabs->GetTab<engine::Toggle>(2)->IsOn());
        EXPECT_TRUE(root->Find("ListA")->IsActiveSelf());
        EXPECT_TRUE(root->Find("ListB")->IsActiveSelf());

        // Tab 0 stands for all groups, so tab n shows list n - 1 alone: tab 2 leaves ListB. Going
        // back to tab 0 brings ListA back.
        tabs->Activate(2);
        EXPECT_FALSE(root->Find("ListA")->IsActiveSelf());
        EXPECT_TRUE(root->Find("ListB")->IsActiveSelf());
        tabs->Activate(0);
        EXPECT_TRUE(root->Find("ListA")->IsActiveSelf());
    }

    // The first story decides: without filters the strip hides, and the groups still share out.
    auto plain = filtered(104, 1, 1);
    plain->filterType = 0;
    // Groups 1 and 3 fill the first and second list as before, but the first story's filterType of
    // 0 leaves just the tab for all. With the strip hidden nobody could switch lists, so both must
    // be visible.
    category->SetData({plain, filtered(105, 3, 1)});
    EXPECT_FALSE(root->Find("Frame")->IsActiveSelf());
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(chapters(category->lists()[1]), (std::vector{105}));
    EXPECT_TRUE(root->Find("ListB")->IsActiveSelf());
}

TEST_F(SideStoriesTest, TheTitlePagesNameTheTopBarUntilTheirButtonClosesThem) {
    auto title = std::make_shared<records::TitleData>();
    title->localization_original = "writers";
    title->localization_summary = "summary";
    title->localization_how_to_play = "how to play";
    Store().OpenTitle(title);
    Store().localizationData.insert(
        {{"writers", "Ann Lee"}, {"summary", "A summer"}, {"how to play", "Tap on"}});
    // The handler gives back the key itself, so the label checks show which text was chosen and do
    // not depend on its wording.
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
    // Init fills every information page, also Play, whose object is inactive. Its text is checked
    // below without the page ever being opened.
    popup->Init(0);
    EXPECT_EQ(root->Find("About/W")->GetComponent<engine::Text>()->GetText(), "Ann Lee");
    EXPECT_EQ(root->Find("About/D")->GetComponent<engine::Text>()->GetText(), "A summer");
    EXPECT_EQ(root->Find("Play/D")->GetComponent<engine::Text>()->GetText(), "Tap on");

    // Asking for a hidden page changes nothing in the top bar, which keeps the popup's own title.
    // Page 0 is active in the markup, so it can put its name there.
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
