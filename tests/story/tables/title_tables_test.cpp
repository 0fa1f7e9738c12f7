/*
 * Checks the managers that answer look-ups from a title's tables: backgrounds, expressions,
 * profiles, UI entries, sounds and items. Each is a singleton that outlives a change of title, so
 * the tests look at what a load replaces and what a look-up returns when a row or cell is missing.
 * The fixture enters title 7 first, because the tables are added to the title that was entered.
 */
#include "support/services/title_tables_test.h"
#include "story/tables/managers/bg_manager.h"
#include "story/tables/managers/expression_manager.h"
#include "story/tables/managers/story_item_manager.h"
#include "story/tables/managers/story_profile_table_manager.h"
#include "story/tables/managers/story_sound_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "story/tables/managers/ui_type_manager.h"

namespace quillmere::tables {
namespace {

using engine::Color;

constexpr Color kRed{1, 0, 0, 1};

class TitleTables : public test::TitleTablesTest {
protected:
    TitleTables() { EnterTitle(7); }
};

TEST_F(TitleTables, BackgroundGroupsGiveTheirLayersAndFlips) {
    AddTable("BGGroupTable", R"(
        <BGGroupTable idx="0" layer="rain,2,0,0,FFFFFF" isFlip="1"/>
        <BGGroupTable idx="7" layer="sky,0,1,-2,FFFFFF/rain,2,0,0,FF0000" isWide="1" isFlip="2,sky/rain"/>
        <BGGroupTable idx="8" layer="short,0,0,0"/>
        <BGGroupTable idx="9" layer="sky,0,0,0,FFFFFF"/>)");
    mBundle->Add("rain.xml", "<Object/>");
    BgManager& backgrounds = BgManager::Instance();
    // Row 8 has four layer fields instead of five, which makes the load fail and ends it there.
    // Rows 0 and 7 stay usable, while the well-formed row 9 is never reached.
    EXPECT_FALSE(backgrounds.InitializeFromAssetBundle("BGGroupTable"));

    const auto layers = backgrounds.GetBGLayer("7");
    ASSERT_EQ(layers.size(), 2u);
    // The fourth field of a layer is posY and the fifth its colour, so "sky,0,1,-2,FFFFFF" gives
    // -2.
    EXPECT_EQ(layers[0].posY, -2);
    EXPECT_EQ(layers[1].hexColor, "FF0000");
    // Layers are found by the exact text of the index, whereas IsWide below reads "07" as the
    // number 7.
    EXPECT_TRUE(backgrounds.GetBGLayer("07").empty());
    EXPECT_TRUE(backgrounds.GetBGLayer("9").empty());
    EXPECT_TRUE(backgrounds.IsWide("07"));
    EXPECT_EQ(backgrounds.IsFlip(7), 2);
    EXPECT_THAT(backgrounds.GetFlips(7), testing::ElementsAre("sky", "rain"));
    EXPECT_EQ(backgrounds.IsFlip("0"), 1);
    // The number 0 stands for no group and gives -2, although the text "0" finds row 0.
    EXPECT_EQ(backgrounds.IsFlip(0), -2);
    EXPECT_EQ(backgrounds.IsFlip("x"), -2);
    // A group is valid when the bundle has its layers. Row 0 needs only rain, which was added; row
    // 7 also needs sky, which was not.
    EXPECT_TRUE(backgrounds.isValidIndex("0"));
    EXPECT_FALSE(backgrounds.isValidIndex("7"));
}

TEST_F(TitleTables, AFailedLoadDropsThePreviousTitlesRows) {
    AddTable("BGGroupTable", "<BGGroupTable idx='1' layer='a,0,0,0,FFFFFF' isWide='1'/>");
    AddTable("UlvoStoryExpression", "<Expression idx='1' color='#FF0000'/><Expression idx='2'/>");
    AddTable("UlvoStoryCharacterProfile", "<CharacterProfileTable idx='1' name='Mina'/>");
    const auto expectLoads = [](bool loaded) {
        EXPECT_EQ(BgManager::Instance().InitializeFromAssetBundle("BGGroupTable"), loaded);
        EXPECT_EQ(ExpressionManager::Instance().InitializeFromAssetBundle(), loaded);
        EXPECT_EQ(StoryProfileTableManager::Instance().InitializeFromAssetBundle(), loaded);
        EXPECT_EQ(BgManager::Instance().IsWide("1"), loaded);
        EXPECT_EQ(StoryProfileTableManager::Instance().GetProfile(1) != nullptr, loaded);
        // Only row 1 has a colour. 0 and 3 have no row and 2 has no colour, and all of them still
        // give red after a good load.
        for (const int expression : {0, 1, 2, 3}) {
            EXPECT_EQ(ExpressionManager::Instance().GetExpressionColor(expression),
                      loaded ? kRed : Color::White());
        }
    };
    expectLoads(true);
    // The tables added above stay with title 7, so every load now fails, and the look-ups must not
    // answer from the old rows.
    EnterTitle(8);
    expectLoads(false);
    EXPECT_TRUE(TookError("CharacterProfileTable"));
}

TEST_F(TitleTables, UiLookUpsFallBackOnTheirDefaults) {
    AddTable("UlvoStoryUITable",
             "<UITable key='Box' str='Name,3,-4,FF0000/Short,1'/><UITable key='Bare'/>");
    AddTable("StoryContentUIType", "<StoryContentUIType TitleSeq='7' ChoiceParticleType='b'/>");
    UITableManager& ui = UITableManager::Instance();
    ASSERT_TRUE(ui.InitializeFromAssetBundle());
    // The last argument asks for the colour with zero alpha.
    EXPECT_EQ(ui.Get_Color("Box", "Name", true), kRed.WithAlpha(0));
    EXPECT_EQ(ui.Get_Color("Box", "Other"), Color::White());
    // An unknown key gives clear. A known key whose entry is too short, or that has no entries at
    // all, gives black even when zero alpha is asked for.
    EXPECT_EQ(ui.Get_Color("Other", "Name", true), Color::Clear());
    EXPECT_EQ(ui.Get_Color("Box", "Short", true), Color::Black());
    EXPECT_EQ(ui.Get_Color("Bare", "Name", true), Color::Black());
    EXPECT_EQ(ui.Get_Pos("Box", "Name"), engine::Vec2(3, -4));
    EXPECT_EQ(ui.Get_Pos("Box", "Short"), engine::Vec2(0, 0));

    ASSERT_TRUE(UITypeManager::Instance().InitializeFromAssetBundle());
    // The cell holds a small b; the look-up returns it in upper case, and A for a title without a
    // row.
    EXPECT_EQ(UITypeManager::Instance().GetChoiceParticleType(7), "B");
    EXPECT_EQ(UITypeManager::Instance().GetChoiceParticleType(8), "A");
}

TEST_F(TitleTables, ASoundObjectCanSkipItsFirstShowing) {
    AddTable("storysoundtable_title7", "<SoundTable Key='ring' SoundName='bell'/>");
    ASSERT_TRUE(StorySoundTableManager::Instance().InitializeFromAssetBundle());
    // Keys are case-sensitive: the row is called ring.
    EXPECT_EQ(StorySoundTableManager::Instance().GetSoundClip("Ring"), "");

    const auto object = Build(
        "<Object><StorySoundInspector mCategory='Sfx' mTag='phone' mKey='ring' "
        "onceIgnore='true'/></Object>");
    // No clip called bell was added, so the message about it shows that the object tried to play.
    // Building it was the first showing, which onceIgnore skips; switching it off and on is the
    // second.
    EXPECT_FALSE(WasLogged("bell is missing"));
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(WasLogged("bell is missing"));
}

TEST_F(TitleTables, ItemsKnowWhetherTheyAreOwned) {
    StoryItemManager::StoryItems sold;
    for (const char* id : {"a", "b"}) {
        sold[id] = std::make_shared<records::StoryItem>(records::StoryItem{.id = id, .price = 12});
    }
    StoryItemManager& items = StoryItemManager::Instance();
    items.Initialize(sold, {"a"});
    const auto locked = items.GetItem("b");
    EXPECT_TRUE(items.GetItem("a")->available);
    EXPECT_FALSE(locked->available);
    // The item fetched earlier is the manager's own object, so the purchase shows through it
    // without another look-up. Buying an unknown id adds no item.
    items.BuyItem("b");
    items.BuyItem("c");
    EXPECT_TRUE(locked->available);
    EXPECT_FALSE(items.GetItem("c"));
}

}  // namespace
}  // namespace quillmere::tables
