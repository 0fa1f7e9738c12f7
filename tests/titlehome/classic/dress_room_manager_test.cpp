/*
 * Drives the classic title home in a running game against a local server: the carousel of
 * characters, the closet, the chapter start and the popups. Two plain tests check texts and ratios
 * without a game. The fixtures reach the lobby in their constructors; a test then opens a home and
 * either calls its managers or taps the screen. Client state in `Store()` is written directly,
 * while the server keeps state of its own, so some tests set both. Much of what a press starts
 * needs frames to finish, hence the `RunFor` and `WaitUntil` calls between actions and checks.
 */
#include "titlehome/classic/dress_room_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/dress/popup_purchase_dress.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/content/title_data.h"
#include "records/user/character_server_table.h"
#include "session/closet_state.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/action/characters/data_character.h"
#include "story/action/data_game.h"
#include "story/action/data_game_storage.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/rows/spine_character_table.h"
#include "support/screens/classic_home.h"
#include "support/screens/launch.h"
#include "support/services/store_test.h"
#include "titlehome/classic/character_snap.h"
#include "titlehome/classic/closet_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/reset/popup_reset_scenario.h"
#include "titlehome/side_stories/popup_special_story.h"
#include "tools/drive/script.h"

namespace quillmere::titlehome {
namespace {

using engine::FindComponent;
using engine::FindComponents;
using session::Store;
using test::Shows;

// The classic manager drives these two, as assets/home/HomeControllers.xml says: a copy of The
// Lantern House (sprite-part figures) and one of Starfall Courier (skeletons).
constexpr int kFirstSnowSupper = 4;
constexpr int kClockworkWaltz = 6;

// 30 of 60 fills half. A maximum of 0 gives 0 for a positive and a negative value alike, where a
// plain division would give an infinity.
TEST(ClassicHomeFigures, AFactorWithoutAMaximumFillsNothing) {
    EXPECT_FLOAT_EQ(DressRoomManager::FactorRatio(30, 60), 0.5F);
    EXPECT_FLOAT_EQ(DressRoomManager::FactorRatio(30, 0), 0);
    EXPECT_FLOAT_EQ(DressRoomManager::FactorRatio(-5, 0), 0);
}

TEST(ClassicHomeFigures, EffectsShowTheirTrueSignInTheGaugesUnit) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{5, "+5%"}, {-3, "-3%"}, {0, "+0%"}};
    // Zero counts as a gain and carries a plus: "+0%", never a bare "0%".
    for (const auto& effect : cases)
        EXPECT_EQ(ClosetManager::EffectText(effect.value, 100), effect.text);

    const struct {
        bool additive;
        double value;
        const char* text;
    } rows[] = {{true, 10, "+10%"},
                {true, -3, "-3%"},
                {true, 0, "+0%"},
                {false, 1.5, "×1.5"},
                {false, 0.5, "÷0.5"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ClosetContainerItem::FactorText(row.additive, row.value, 100), row.text)
            << row.value;
    }
}

/// Starts in the lobby, and opens a home in its waiting room, as the prologue popup does.
class ClassicHomeTest : public testing::Test {
protected:
    // `mGame` is a member, so the game already runs when this body starts; the preference is set
    // before the way to the lobby begins.
    ClassicHomeTest() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
    }

    // Opens the title's home and waits in three steps: for the scene, for a current character,
    // whose id is 0 until the characters are there, and then for the opening movements to settle.
    // The reference that it returns belongs to this visit; a later visit needs a new one.
    DressRoomManager& Enter(int title) {
        lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Closet, {},
                                                          false);
        test::DownloadUntil(mGame, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
        DressRoomManager& home = *FindComponent<DressRoomManager>();
        mGame.WaitUntil([&] { return home.currentCharacterId() != 0; }, "the characters");
        mGame.RunFor(1.5f);
        return home;
    }

    /// The grid's item of the entry that sells that costume piece or set.
    static engine::Ref<PreCloset> Item(std::int64_t id) {
        // Cells that are switched off are searched too, so finding one does not mean that it is on
        // show. Cells without an entry are passed over, and the result is null when no cell holds
        // the id.
        for (const auto& item : FindComponents<PreCloset>(engine::Inactive::Include)) {
            if (item->GetDressData() && item->GetDressData()->id == id) return item;
        }
        return nullptr;
    }

    static std::string WornLook(int character) {
        // Reads the client's own row for the character, which shows whether the client took over
        // what the server answered. A character without a row gives an empty look.
        const auto row =
            tables::CharacterTableManager::Instance().GetCharacterServerTable(character);
        return row ? row->Current_dress : "";
    }

    /// Enters Clockwork Waltz's home, closing whatever error a fault brings up on the way.
    void EnterThroughErrors() {
        lobby::TitleStartManager::Instance().PlayInfoData(kClockworkWaltz, true,
                                                          Enums::MoveType::Closet, {}, false);
        mGame.WaitUntil(
            [&] {
                // The condition is polled, and each poll answers whatever question or error is up
                // at that moment, so their order and number do not matter.
                if (Shows(test::kDownloadYes)) mGame.Tap(test::kDownloadYes);
                if (Shows(test::kErrorOk)) mGame.Tap(test::kErrorOk);
                // The manager may not exist yet when the scene is named, so it is looked for
                // before its character is read.
                return test::IsOnScene("Scene_DressRoom") && FindComponent<DressRoomManager>() &&
                       FindComponent<DressRoomManager>()->currentCharacterId() != 0;
            },
            "the home");
    }

    // English is fixed here because several tests look for English texts, such as "Other" or
    // "Dress tickets buy costumes in the closet."
    drive::Driver mGame{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
};

TEST_F(ClassicHomeTest, AHomeWhoseWalletCannotBeAskedForIsBuiltAllTheSame) {
    // The fault has to be in place before the home opens, because the wallet is asked for on the
    // way in.
    mGame.AddFault("usergame/info", "status:1101");
    EnterThroughErrors();
    EXPECT_EQ(FindComponent<DressRoomManager>()->GetCharacters().size(), 2U);
}

TEST_F(ClassicHomeTest, SideStoriesThatCouldNotBeFetchedAreAskedForAgainOnAPress) {
    mGame.AddFault("usergame/side_chapter_info", "status:3001");
    EnterThroughErrors();
    mGame.RunFor(1);
    EXPECT_EQ(FindComponent<PopupSpecialStory>(), nullptr);
    // The opening has already asked at least once, so the press is measured as one request more
    // than this count.
    const int asked = mGame.Server().RequestCount("usergame/side_chapter_info");
    DressRoomManager& home = *FindComponent<DressRoomManager>();
    home.OnClick(home.GetObject().FindDeep("Special_Btn"));
    mGame.WaitUntil([] { return FindComponent<PopupSpecialStory>() != nullptr; },
                    "the side stories");
    EXPECT_EQ(mGame.Server().RequestCount("usergame/side_chapter_info"), asked + 1);
}

TEST_F(ClassicHomeTest, ASuggestedSideStoryShowsItsSkeletonFigureAndLeadsToTheSideStories) {
    using PopupInfo = records::TitleData::PopupInfo;
    // The suggestion names character 102. It is put into the title's data before the home opens,
    // so that the home finds it while it is being built.
    Store().GetTitleData(kClockworkWaltz)->title_popup_info = {std::make_shared<PopupInfo>(
        PopupInfo{.seq_chapter = 1, .special_story_popup = 1, .seq_character = 102})};
    // A side story still to buy, for the suggestion to lead to; the title's own data name none.
    lobby::TitleStartManager::Instance().PlayInfoData(kClockworkWaltz, true,
                                                      Enums::MoveType::Closet, {}, false);
    // `Enter` is not used here because it would return only once the characters stand. The side
    // story has to be stored between the scene's arrival and that moment.
    test::DownloadUntil(mGame, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
    Store().SetScenarioSubData(std::make_shared<records::ScenarioSubData>(
        records::ScenarioSubData{.seqTitle = kClockworkWaltz,
                                 .seq_chapter = 601,
                                 .category = 1,
                                 .price = 30,
                                 .display_yn = "Y"}));
    mGame.WaitUntil([] { return FindComponent<DressRoomManager>()->currentCharacterId() != 0; },
                    "the characters");
    mGame.RunFor(1.5f);
    const drive::Target figure{"Popup_SpecialStorySuggestion//SkeletonFigure"};
    ASSERT_TRUE(Shows(figure));
    // This title's figures are skeletons, so the popup must show its skeleton figure and keep the
    // sprite figure hidden.
    EXPECT_FALSE(Shows({"Popup_SpecialStorySuggestion//SpriteFigure"}));
    mGame.Tap({"Popup_SpecialStorySuggestion//btnGo"});
    mGame.RunFor(1);
    EXPECT_FALSE(Shows(figure));
    EXPECT_TRUE(Shows({"Popup_SpecialStory"}));
}

TEST_F(ClassicHomeTest, TheCarouselStepsOnePageAtATimeAndLeadsTheCloset) {
    // The home has two characters, 1 and 105, one to a page. A step changes the home's current
    // character and the closet's together and at once, before the slide has ended.
    DressRoomManager& home = Enter(kClockworkWaltz);
    CharacterSnap& strip = *FindComponent<CharacterSnap>();
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    EXPECT_EQ(home.currentCharacterId(), 1);
    strip.Next();
    // Ignored during the slide; the page check below could not tell this from the end of the
    // strip, but the later `Next` covers that end by itself.
    strip.Next();  // a slide is under way
    EXPECT_EQ(strip.page(), 1);
    // The waltz's own lead, the second of its cast.
    EXPECT_EQ(home.currentCharacterId(), 105);
    EXPECT_EQ(closet.characterId(), 105);
    mGame.RunFor(1);
    strip.Next();
    EXPECT_EQ(strip.page(), 1) << "there is no page after the last";
    strip.Back();
    mGame.RunFor(1);
    EXPECT_EQ(home.currentCharacterId(), 1);
}

TEST_F(ClassicHomeTest, ACharacterWithoutCostumesGetsAnEmptyClosetOfItsOwn) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    // No costume belongs to 555. The closet must still change over to that character, with nothing
    // chosen and no cell of the character before left active.
    closet.ClosetCategorySetting(555);
    EXPECT_EQ(closet.characterId(), 555);
    EXPECT_EQ(closet.selected(), nullptr);
    for (const auto& item : FindComponents<PreCloset>(engine::Inactive::Include)) {
        EXPECT_FALSE(item->GetObject().IsActive()) << item->GetDressData()->productName();
    }
}

TEST_F(ClassicHomeTest, AnEntryWithAMarkUnknownIsShownWithoutItAndOneWithoutACategoryGetsAButton) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    mGame.RunFor(1);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    const auto* entries = Store().Closet().GetCharacterDressRoomData(1);
    ASSERT_TRUE(entries);
    std::vector<std::shared_ptr<records::DressRoomData>> shown;
    for (const auto& [tid, entry] : *entries) {
        // Entries that already lack a category are left out, so that the -1 seen later comes from
        // the entry changed here and from no other.
        if (entry->isShown() && entry->categoryId() != -1) shown.push_back(entry);
    }
    // Two entries at least, so that the first and the last of the sorted list are not the same
    // one.
    ASSERT_GE(shown.size(), 2U);
    // Sorted by category, the front entry lies in the lowest category and the back entry in the
    // highest.
    std::ranges::stable_sort(shown, {}, &records::DressRoomData::categoryId);
    const auto marked = shown.front();
    // The only entry of the last category, so that the four buttons still hold every category.
    const auto unfiled = shown.back();
    // 42 is a tag without a mark. The sale is cleared as well, since a discount of its own could
    // bring up the "Sale" mark that is checked at the end.
    marked->tag = 42;
    marked->sale = 0;
    unfiled->category = nullptr;
    // Choosing the character again rebuilds the buttons and cells from the changed entries.
    closet.ClosetCategorySetting(1);
    mGame.RunFor(0.2f);

    // An entry counts as listed only when an active cell holds it; cells that are switched off may
    // still hold an entry.
    const auto listed = [](const std::shared_ptr<records::DressRoomData>& entry) {
        return std::ranges::any_of(
            FindComponents<PreCloset>(engine::Inactive::Include), [&](const auto& cell) {
                return cell->GetObject().IsActive() && cell->GetDressData() == entry;
            });
    };
    // A category without a record sorts as -1, before the others, so it is the one listed first.
    EXPECT_EQ(closet.categoryId(), -1);
    EXPECT_TRUE(listed(unfiled)) << "an entry without a category cannot be reached";
    const auto buttons = engine::FindObject("Categories");
    ASSERT_TRUE(buttons);
    const auto first = buttons->Child(0);
    ASSERT_TRUE(first->IsActive());
    EXPECT_TRUE(first->Find("Label")->IsActive());
    EXPECT_TRUE(test::Says("Other"));
    int active = 0;
    for (int i = 0; i < buttons->ChildCount(); ++i) {
        active += buttons->Child(i)->IsActiveSelf();
        if (i > 0) EXPECT_FALSE(buttons->Child(i)->Find("Label")->IsActiveSelf()) << i;
    }
    // The button without a category takes the place of the one whose only entry was moved out, so
    // the number stays at four.
    EXPECT_EQ(active, 4);

    // The button for entries without a category comes first, so the lowest real category now has
    // the second button.
    closet.OnClick_Category(marked->categoryId(), buttons->Child(1));
    mGame.RunFor(0.2f);
    EXPECT_FALSE(listed(unfiled));
    ASSERT_TRUE(listed(marked)) << "the entry with a mark unknown is left out";
    const auto item = Item(marked->id);
    ASSERT_TRUE(item);
    for (const char* mark : {"Hot", "New", "Sale"}) {
        EXPECT_FALSE(item->GetObject().Find(mark)->IsActiveSelf()) << mark;
    }
}

TEST_F(ClassicHomeTest, ACostumeThatLowersAFactorListsNoGainForIt) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    mGame.RunFor(1);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    engine::Ref<PreCloset> gaining;
    for (const auto& cell : FindComponents<PreCloset>()) {
        // Costumes not owned and with a gain qualify; a later match replaces an earlier one, and
        // any of them will do.
        if (!cell->GetDressData()->isOwn() && !cell->GetFactorValue().empty()) gaining = cell;
    }
    ASSERT_TRUE(gaining);
    const auto entry = gaining->GetDressData();
    for (const auto& item : entry->items()) {
        for (const auto& effect : item->effects()) {
            // Every effect of every piece is turned round, since a single gain left over would
            // keep the list filled.
            effect->SetEffectType(records::EffectGroupData::kSubtract);
        }
    }
    // The cell works out its gains when it is set, so it must be set again after the effects have
    // changed.
    gaining->Setting(entry);
    EXPECT_THAT(gaining->GetFactorValue(), testing::IsEmpty());
    closet.ChoiceDress(*gaining, false);
    EXPECT_FALSE(closet.GetObject().FindDeep("Factors")->IsActiveSelf())
        << "a loss is offered as a gain";
}

TEST_F(ClassicHomeTest, TheCharacterPanelNamesOnlyTheCurrentCharacter) {
    DressRoomManager& home = Enter(kFirstSnowSupper);
    const auto row = tables::CharacterTableManager::Instance().GetCharacterServerTable(1);
    ASSERT_TRUE(row);
    const std::string name = row->FullName();
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(test::Says(name));
    // Without a row there is no name to write, and the panel must clear the old one instead of
    // keeping it.
    home.StateSetting(999);  // a character that the title has no row for
    mGame.RunFor(0.2f);
    EXPECT_FALSE(test::Says(name)) << "the name before stays on the panel";
    home.StateSetting(1);
    mGame.RunFor(0.2f);
    EXPECT_TRUE(test::Says(name));
}

TEST_F(ClassicHomeTest, TheNameStandsOverTheFactorRowOrInTheMiddleOfThePanelWithoutOne) {
    DressRoomManager& home = Enter(kFirstSnowSupper);
    const auto nameY = [] {
        return engine::FindObject("CharInfo")
            ->FindDeep("CharName")
            ->GetTransform()
            .AnchoredPosition()
            .y;
    };
    home.StateSetting(2);  // Doyun, whose warmth is a factor of the title
    mGame.RunFor(0.2f);
    // Kept as the measure for both checks below: the name must lie more than 20 units lower
    // without the factor row.
    const float overFactor = nameY();
    EXPECT_TRUE(engine::FindObject("CharInfo")->FindDeep("FactorBox")->IsActiveSelf());
    home.StateSetting(1);  // the heroine, who has none
    mGame.RunFor(0.2f);
    EXPECT_FALSE(engine::FindObject("CharInfo")->FindDeep("FactorBox")->IsActiveSelf());
    EXPECT_LT(nameY(), overFactor - 20) << "the name moves down to the panel's middle";
    home.StateSetting(2);
    mGame.RunFor(0.2f);
    // Returning to the same height shows that the shift does not add up from one change of
    // character to the next.
    EXPECT_FLOAT_EQ(nameY(), overFactor);
}

TEST_F(ClassicHomeTest, TheTicketGateOpensForTicketsAndFreeChapters) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    auto& inventory = Store().inventory;
    const auto chapter = Store().GetChapterData(1);
    ASSERT_TRUE(chapter);
    // Both kinds of ticket and the title's own chapter progress are cleared, so that the chapter's
    // paid-from time alone decides whether the gate opens.
    inventory.storyAll_Ticket.Set(0);
    inventory.storyTitle_Ticket.Set(0);
    Store().currentTitleData()->playMaxChapter = 0;
    Store().currentTitleData()->chapter_start_date = 0;

    const double now = Store().serverTimestamp();
    // An hour ahead of the server's clock the chapter is still free; an hour behind it, further
    // down, it must be paid for.
    chapter->paying_start_date = static_cast<std::int64_t>(now) + 3600;
    // `storyFree` is worked out here, so this call has to follow every change of the chapter's
    // dates.
    home.StoryChapterInfo();
    EXPECT_TRUE(home.storyFree()) << "free until the chapter's paid-from time";
    EXPECT_TRUE(home.TicketCheck());

    chapter->paying_start_date = static_cast<std::int64_t>(now) - 3600;
    home.StoryChapterInfo();
    EXPECT_FALSE(home.storyFree());
    EXPECT_FALSE(home.TicketCheck());
    mGame.Tap({"Episode_Btn"});
    mGame.RunFor(0.5);
    EXPECT_TRUE(home.GetPopupManager()->popupTicketLack());
    // The press ends at the popup about missing tickets; the server is not asked to start
    // anything.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), 0);

    inventory.storyAll_Ticket.Set(1);
    // The ticket check reads the inventory as it is now, so no new chapter info is needed, and one
    // ticket valid for all titles is enough.
    EXPECT_TRUE(home.TicketCheck());
}

TEST_F(ClassicHomeTest, AChapterTitleWiderThanTheTickerRunsThroughItAndAShortOneStandsStill) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    const auto route = Store().currentRouteData();
    ASSERT_TRUE(route);
    // It is the parent of the text that moves, so the position is read there, while the width
    // comes from the text itself.
    const engine::Object& ticker = *home.GetObject().FindDeep("ChapterName")->Parent();
    const auto at = [&] { return ticker.GetTransform().LocalPosition(); };
    const float width = [&] {
        route->title = "The Night the Orrery Sang in Three Voices";
        home.StoryChapterInfo();
        mGame.RunFor(0.35f);
        return home.GetObject().FindDeep("ChapterName")->GetTransform().Size().x;
    }();
    // 180 is where the ticker starts, to the right of the origin. The title has to be wider than
    // that, or it would stand still and the checks below would mean nothing.
    ASSERT_GT(width, 180);
    EXPECT_FLOAT_EQ(at().y, -20);
    EXPECT_LE(at().x, 180);
    EXPECT_GT(at().x, 0);
    // 7.95 seconds after the title was set it is still left of the origin; one second later it is
    // on the right again, so a run ends in between.
    mGame.RunFor(7.6f);
    EXPECT_LT(at().x, 0) << "on its way to its own width past the origin";
    EXPECT_GE(at().x, -width);
    mGame.RunFor(1);
    EXPECT_GT(at().x, 0) << "the ticker starts again from the right";

    route->title = "One";
    home.StoryChapterInfo();
    mGame.RunFor(0.35f);
    EXPECT_EQ(at(), engine::Vec2(0));
    // A ticker left over from the long title would have moved the text within these three seconds.
    mGame.RunFor(3);
    EXPECT_EQ(at(), engine::Vec2(0)) << "the earlier title's ticker is switched off";
}

TEST_F(ClassicHomeTest, ThePopupsArePreparedAsTheyAreShownOrHiddenAndSideStoriesOpenOnTheFirstTab) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    DressRoomPopupManager& popups = *home.GetPopupManager();
    // Passing false hides the popup, yet its list must hold the first chapter afterwards.
    popups.SetPopupResetScenario(false);
    const auto reset = FindComponent<PopupResetScenario>(engine::Inactive::Include);
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->Get(1)) << "hiding prepares the chapter list too";

    // One side story for each of the two categories, so that either tab would have something to
    // show and the choice of the first is not forced.
    for (const int category : {1, 2}) {
        auto story = std::make_shared<records::ScenarioSubData>();
        story->tid = story->seq_chapter = 100 + category;
        story->category = category;
        story->filterType = story->filterId = 0;
        story->display_yn = "Y";
        Store().SetScenarioSubData(story);
    }
    popups.SetPopupSpecialStory(true);
    mGame.RunFor(0.5f);
    const auto list = FindComponent<PopupSpecialStory>();
    ASSERT_TRUE(list);
    const auto tab = [&](const char* name) {
        return list->GetObject().FindDeep(name)->GetComponent<engine::Toggle>()->IsOn();
    };
    EXPECT_TRUE(tab("Tab1"));
    EXPECT_FALSE(tab("Tab2"));
}

// A rewind goes on to its end when the player closes its list while an answer is late: the
// server has moved the player, so the old place must go, and the next rewind must not be refused.
TEST_F(ClassicHomeTest, ARewindWhoseListIsClosedOnTheWayEndsAndLeavesTheNextOneOpen) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    // The place kept by the title's own engine.
    const std::string place = fmt::format("current_story_info_{}", kClockworkWaltz);
    // A place is kept in both stores, that of the classic engine and that of the action engine, so
    // the check holds whichever engine the title uses.
    core::Prefs::SetString(place, "UlvoStoryScenario_1_1");
    action::Data_Game kept;
    action::Data_GameStorage::SaveData(&kept);
    // Reads the store that belongs to the title's engine; the other one does not count.
    const auto placeKept = [&] {
        return Store().currentTitleIsClassic() ? !core::Prefs::GetString(place).empty()
                                               : !action::Data_GameStorage::mSaveData().empty();
    };
    ASSERT_TRUE(placeKept());
    const drive::Target row{"Popup_ResetScenario//Rows/Row/Open/btnReset"};
    const drive::Target close{"Popup_ResetScenario/Panel/btnClose"};
    const drive::Target video{"btnContinue"};
    const auto open = [&] {
        home.GetPopupManager()->SetPopupResetScenario(true);
        mGame.WaitUntil([] { return Shows(drive::Target{"Popup_ResetScenario"}); },
                        "the rewind list");
    };

    open();
    // The request reaches the server but its answer is lost, so the client has to ask again. The
    // list is closed between the two requests, which makes the count go from 1 to 2 after the
    // close.
    mGame.Server().AddFault("usergame/chapter_start", "lose-answer");
    mGame.Tap(row);
    mGame.Tap(test::kQuestionYes);
    mGame.Tap(video);
    mGame.RunFor(0.5f);
    ASSERT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), 1);
    mGame.Tap(close);
    mGame.WaitUntil([&] { return mGame.Server().RequestCount("usergame/chapter_start") == 2; },
                    "the start asked for again");
    mGame.RunFor(1.5f);
    EXPECT_FALSE(placeKept()) << "the server has moved the player";

    open();
    // A rewind still marked as under way would refuse this press, and the question would not come
    // up.
    mGame.Tap(row);
    mGame.RunFor(0.5f);
    EXPECT_TRUE(Shows(test::kQuestionYes)) << "the next rewind is asked about";
}

TEST_F(ClassicHomeTest, OnePressStartsOneEpisodeAndADeclinedDownloadLeavesTheNextStartFree) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    auto& inventory = Store().inventory;
    const auto chapter = Store().GetChapterData(Store().seq_chapter);
    ASSERT_TRUE(chapter);
    Store().currentTitleData()->playMaxChapter = 0;
    Store().currentTitleData()->chapter_start_date = 0;
    // The paid-from time lies an hour back and no earlier progress counts, so the start really
    // costs the one ticket given below.
    chapter->paying_start_date = static_cast<std::int64_t>(Store().serverTimestamp()) - 3600;
    inventory.storyAll_Ticket.Set(1);
    inventory.storyTitle_Ticket.Set(0);
    home.StoryChapterInfo();
    ASSERT_FALSE(home.storyFree());

    const auto start = home.GetObject().FindDeep("Episode_Btn");
    home.OnClick(start);
    // Pressed again before a frame has run, while the first start is under way; the server must
    // see one request.
    home.OnClick(start);
    mGame.WaitUntil([] { return Shows(test::kDownloadNo); }, "the download question");
    EXPECT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), 1);
    // Declining stops the download, not the start: the server opened the chapter when it was
    // asked, so the chapter is free from now on.
    mGame.Tap(test::kDownloadNo);
    mGame.RunFor(2);
    EXPECT_TRUE(home.storyFree()) << "the server has already opened the chapter";

    // With the ticket gone, the next press can pass the gate only because the chapter is open. It
    // must reach the server again, which a start left unfinished by the declined download would
    // prevent.
    inventory.storyAll_Ticket.Set(0);
    home.OnClick(start);
    mGame.WaitUntil([] { return Shows(test::kDownloadNo); }, "the download question again");
    EXPECT_FALSE(home.GetPopupManager()->popupTicketLack());
    EXPECT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), 2);
}

TEST_F(ClassicHomeTest, ASkeletonFigureRemarksOnACostumeThatItPutsOn) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    mGame.RunFor(0.5);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    constexpr std::int64_t kSkySkirt = 10132;  // given to Wren, and not worn; in the second tab
    // The skirt belongs to the second category, so that tab is chosen before its cell is looked
    // up.
    closet.OnClick_Category(2, nullptr);
    mGame.RunFor(0.5);
    const auto skirt = Item(kSkySkirt);
    ASSERT_TRUE(skirt);
    const drive::Target remark{"Nobody will recognise me in this. Not even me.", true};
    // Checked before the change as well, so the remark seen later must come from putting the skirt
    // on.
    EXPECT_FALSE(Shows(remark));

    closet.ChoiceDress(*skirt, true);
    closet.OnClick_Equip();
    mGame.RunFor(1);
    EXPECT_TRUE(skirt->GetDressData()->isEquipped());
    EXPECT_TRUE(Shows(remark));
}

TEST_F(ClassicHomeTest, PuttingOnAPieceKeepsTheOthersBeingTriedOn) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    home.ClosetMoveAnimation();
    mGame.RunFor(0.5);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    // Names the attachment now shown in the figure's "top" slot, or gives an empty name when the
    // slot shows nothing. This reads the drawn figure itself, not the closet's idea of it.
    const auto top = [&] {
        auto* figure = dynamic_cast<classic::CharacterGraphic*>(home.GetCharacter(1).Get());
        const engine::Skeleton& skeleton = *figure->skeleton()->GetSkeleton();
        const auto shown = skeleton.ShownAttachment(skeleton.Data().FindSlot("top"));
        return shown ? shown->name : "";
    };
    constexpr std::int64_t kBlouse = 10122;    // for sale, in the first tab
    constexpr std::int64_t kSkySkirt = 10132;  // given to Wren, and not worn; in the second tab
    ASSERT_EQ(top(), "c1_top_1");
    ASSERT_TRUE(Item(kBlouse));
    // The blouse is for sale and is just tried on, never bought, so the figure alone holds it:
    // "c1_top_1" becomes "c1_top_2".
    closet.ChoiceDress(*Item(kBlouse), true);
    mGame.RunFor(0.5);
    ASSERT_EQ(top(), "c1_top_2");

    closet.OnClick_Category(2, nullptr);
    mGame.RunFor(0.5);
    const auto skirt = Item(kSkySkirt);
    ASSERT_TRUE(skirt);
    closet.ChoiceDress(*skirt, true);
    // Puts on the skirt, the piece chosen last. Redrawing the figure from the stored look alone
    // would bring "c1_top_1" back.
    closet.OnClick_Equip();
    mGame.RunFor(1);
    ASSERT_TRUE(skirt->GetDressData()->isEquipped());
    EXPECT_EQ(top(), "c1_top_2") << "the blouse tried on is dropped";
}

TEST_F(ClassicHomeTest, AClassicLookIsPutOnAndTakenOffAsTheServerStoresIt) {
    Enter(kFirstSnowSupper).ClosetMoveAnimation();
    mGame.RunFor(0.5);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    constexpr std::int64_t kWinterCoat = 1103;  // free in this title, which sells nothing
    const auto coat = Item(kWinterCoat);
    ASSERT_TRUE(coat);
    ASSERT_TRUE(coat->GetDressData()->isOwn());

    closet.ChoiceDress(*coat, true);
    // The first change is refused by the server, so the client's row must keep the day look.
    mGame.AddFault("usergame/character", "status:1101");
    closet.OnClick_Equip();
    mGame.RunFor(1);
    EXPECT_EQ(WornLook(1), "Dress_Harin_Day") << "a refused change shows what the server keeps";

    // The refused change leaves the coat chosen, so pressing again is enough to send it once more.
    closet.OnClick_Equip();
    mGame.RunFor(1);
    EXPECT_EQ(WornLook(1), "Dress_Harin_Winter");
    EXPECT_TRUE(coat->GetDressData()->isEquipped());
    EXPECT_EQ(closet.selected(), nullptr) << "putting it on ends the choice";

    // The coat is worn now, so the same button takes it off again.
    closet.ChoiceDress(*coat, false);
    closet.OnClick_Equip();
    mGame.RunFor(1);
    EXPECT_EQ(WornLook(1), "Dress_Harin_Day") << "taking it off goes back to the first look";
    // The button was pressed three times in all, and one `pay_item` request is expected from the
    // whole test.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/pay_item"), 1);
}

TEST_F(ClassicHomeTest, TheDressTicketCountersFollowTheTicketsAndAPressShowsTheTip) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    mGame.RunFor(1);
    const engine::Object& tickets =
        FindComponent<DressTicketScript>(engine::Inactive::Include)->GetObject();
    const auto count = [&](const char* counter) {
        return tickets.Find(std::string(counter) + "/Count")
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    const auto shown = [&](const char* part) { return tickets.Find(part)->IsActiveSelf(); };
    auto& inventory = Store().inventory;
    const struct {
        int all, title;
        bool titleShown;
        const char* allText;
        const char* titleText;
    } cases[] = {
        {3, 0, false, "3", nullptr},
        {0, 1234, true, "0", "1,234"},
        {12345, 0, false, "12,345", nullptr},
    };
    // The counter for all titles shows even at 0, while the one for this title appears only when
    // it has tickets; a null text marks a hidden counter that is not read. The checks follow
    // without a frame between, so the counters have to react to the setting itself.
    for (const auto& row : cases) {
        inventory.dressAll_Ticket.Set(row.all);
        inventory.dressTitle_Ticket.Set(row.title);
        EXPECT_EQ(count("AllTickets"), row.allText);
        EXPECT_EQ(shown("TitleTickets"), row.titleShown) << row.title;
        if (row.titleText) EXPECT_EQ(count("TitleTickets"), row.titleText);
    }

    EXPECT_FALSE(shown("Tip"));
    mGame.Tap({"Tickets"});
    mGame.RunFor(0.5f);
    EXPECT_TRUE(shown("Tip"));
    EXPECT_TRUE(test::Says("Dress tickets buy costumes in the closet."));
    mGame.RunFor(3);
    EXPECT_FALSE(shown("Tip")) << "the tip goes by itself";
}

TEST_F(ClassicHomeTest, SmallBannersShowOnlyWithATitlePackageAndFillNoMoreThanTheirSlots) {
    Enter(kClockworkWaltz);
    const auto title = Store().currentTitleData();
    const std::string picture = title->introduce_image_url;
    ASSERT_FALSE(picture.empty());
    // A copy of the banners starts anew, as the home's did when it opened.
    const auto banners = [&](int count) {
        // The list is filled before the copy is made, because the banners read it when they start.
        title->small_banner_url_list.assign(count, picture);
        const engine::Object& home = FindComponent<SmallBanner>()->GetObject();
        const engine::Ref<engine::Object> copy = home.Clone(home.Parent());
        mGame.RunFor(1);
        return copy;
    };
    const auto slots = [](const engine::Ref<engine::Object>& copy) {
        std::vector<bool> shown;
        for (const auto& slot : copy->Find("Slots")->Children())
            shown.push_back(slot->IsActiveSelf());
        return shown;
    };

    // Two pictures but no package for this title: neither the button nor a slot may show.
    const auto none = banners(2);
    EXPECT_FALSE(none->Find("btn_Promotion")->IsActiveSelf()) << "the title has no package";
    EXPECT_THAT(slots(none), testing::Each(false));

    auto& products = Store().Shop().shopProductData->product_list;
    const auto titled = std::ranges::find_if(products, [](const auto& product) {
        return product->tab_id == "PACKAGE" && product->seq_title != 0;
    });
    ASSERT_NE(titled, products.end());
    // The package is a copy of one made for another title, so that product stays as it is. It is
    // made before the list grows, since growing may invalidate the iterator `titled`.
    auto package = std::make_shared<std::remove_cvref_t<decltype(**titled)>>(**titled);
    package->seq_title = kClockworkWaltz;
    products.push_back(package);

    const auto two = banners(2);
    EXPECT_TRUE(two->Find("btn_Promotion")->IsActiveSelf());
    // There are three slots: two pictures fill the first two, five fill all three and the rest are
    // left out, and none leaves them empty even with a package.
    EXPECT_THAT(slots(two), testing::ElementsAre(true, true, false));
    EXPECT_TRUE(two->Find("Slots")->Child(0)->GetComponent<engine::RawImage>()->GetTexture());
    EXPECT_THAT(slots(banners(5)), testing::ElementsAre(true, true, true));
    EXPECT_THAT(slots(banners(0)), testing::Each(false));
}

TEST_F(ClassicHomeTest, TheClosetOffersOnlyTheActionThatFitsTheEntry) {
    Enter(kClockworkWaltz).ClosetMoveAnimation();
    mGame.RunFor(1);
    ClosetManager& closet = *FindComponent<ClosetManager>(engine::Inactive::Include);
    std::shared_ptr<records::DressRoomData> single, set;
    for (const auto& [tid, entry] : *Store().Closet().GetCharacterDressRoomData(1)) {
        // Keeps a single costume and a set that are not owned, can be bought and cost something,
        // so that every button state below comes from the case and not from the entry.
        if (entry->isOwn() || !entry->isPurchasable() || entry->finalPrice() <= 0) continue;
        (entry->isSetDresses() ? set : single) = entry;
    }
    ASSERT_TRUE(single && set) << "a costume and a set on sale";
    const auto title = Store().currentTitleData();
    const auto shown = [&](const char* button) {
        return closet.GetObject().FindDeep(button)->IsActiveSelf();
    };

    // A ticket is offered only for a single costume with a price left: not for a set, and not when
    // a sale of 100 brings the price to nothing. A title's pass or a package, here promotion 7
    // instead of -1, replaces the other buttons altogether.
    const struct {
        const char* what;
        bool isSet;
        int tickets, sale;
        std::int64_t promotion;
        bool pass;
        bool gems, ticket, free, package;
    } cases[] = {
        {"a costume, tickets held", false, 2, 0, -1, false, true, true, false, false},
        {"a costume, no tickets", false, 0, 0, -1, false, true, false, false, false},
        {"a set, tickets held", true, 2, 20, -1, false, true, false, false, false},
        {"a costume free after its discount", false, 2, 100, -1, false, true, false, false, false},
        {"a costume of a title with its pass", false, 2, 0, -1, true, false, false, true, false},
        {"a costume sold in a package", false, 2, 0, 7, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto entry = c.isSet ? set : single;
        // A full copy, put back at the end of the round, so that one case's sale or promotion does
        // not reach the next.
        const auto before = *entry;
        entry->sale = c.sale;
        entry->promotionId = c.promotion;
        title->allinone_title = c.pass;
        Store().inventory.dressAll_Ticket.Set(c.tickets);
        Store().inventory.dressTitle_Ticket.Set(0);
        // Shows the entry directly, without a cell of the grid, so the category on display does
        // not matter.
        closet.DressChoice(*entry);
        EXPECT_EQ(shown("btnPurchase"), c.gems);
        EXPECT_EQ(shown("btnDressTicket"), c.ticket);
        EXPECT_EQ(shown("btnAllinoneFree"), c.free);
        EXPECT_EQ(shown("btnPromotion"), c.package);
        *entry = before;
    }
    // The pass belongs to the title and not to the entry, so the copy does not bring it back.
    title->allinone_title = false;

    // A second press on the one chosen takes it off the figure again and puts the panel away.
    closet.ClosetCategorySetting(1);
    const auto cells = FindComponents<PreCloset>();
    ASSERT_FALSE(cells.empty());
    const auto first = cells.front();
    closet.ChoiceDress(*first, true);
    EXPECT_EQ(closet.selected(), first);
    closet.ChoiceDress(*first, true);
    EXPECT_EQ(closet.selected(), nullptr);
    EXPECT_FALSE(closet.infoShown());
}

TEST_F(ClassicHomeTest, TheFirstVisitIsToldOnceAndTheWayBackAsksOnlyInTheWaitingRoom) {
    const auto told = [&](const std::string& event) {
        // Counts log lines that end with the event's exact name, so an event with more text after
        // it is not taken for this one.
        return std::ranges::count_if(mGame.Log(), [&](const std::string& line) {
            return line.ends_with("Analytics event: " + event);
        });
    };
    core::Prefs::SetBool(core::Prefs::MAIN_START, false);
    // A pointer, since the second visit has a manager of its own and the first one must not be
    // used after the way back to the lobby.
    DressRoomManager* home = &Enter(kFirstSnowSupper);
    EXPECT_EQ(told("cu_waintingroom"), 1);
    EXPECT_EQ(told("cu_skip_waitroom"), 0);

    // From the closet the back button goes to the waiting room and asks nothing.
    home->ClosetMoveAnimation();
    mGame.RunFor(1);
    mGame.Back();
    mGame.RunFor(1);
    EXPECT_TRUE(home->isWaitingRoom());
    EXPECT_FALSE(Shows(test::kQuestionYes));

    // The menu bar is closed, and so it stays on the next visit.
    mGame.Tap({"btn_menu"});
    mGame.RunFor(0.5f);
    // The default given is true, so a false can only come from a stored value; the check for true
    // further down gives false for the same reason.
    EXPECT_FALSE(core::Prefs::GetBool("dressroom_menu_btn", true));
    EXPECT_FALSE(Shows({"MenuButtons"}));

    mGame.Back();
    // Back in the waiting room asks before leaving, and this answer must keep the player in the
    // home.
    mGame.Tap(test::kQuestionNo);
    mGame.RunFor(1);
    EXPECT_TRUE(test::IsOnScene("Scene_DressRoom")) << "no stays";
    test::LeaveHomeForLobby(mGame);

    core::Prefs::SetBool(core::Prefs::MAIN_START, true);
    home = &Enter(kFirstSnowSupper);
    EXPECT_EQ(told("cu_waintingroom"), 1) << "a second visit is not told";
    EXPECT_EQ(told("cu_skip_waitroom"), 0);
    // The bar was closed on the visit before, and this one has not touched it yet.
    EXPECT_FALSE(Shows({"MenuButtons"}));
    mGame.Tap({"btn_menu"});
    mGame.RunFor(1);
    EXPECT_TRUE(core::Prefs::GetBool("dressroom_menu_btn", false));
    EXPECT_TRUE(Shows({"MenuButtons"}));
}

TEST_F(ClassicHomeTest,
       OnlyACostumeAloneIsPaidWithATicketAndAShortageTheServerFindsLeadsToFreeGems) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    std::shared_ptr<records::DressRoomData> single, set;
    for (const auto& [tid, entry] : *Store().Closet().GetCharacterDressRoomData(1)) {
        if (entry->isOwn() || !entry->isPurchasable() || entry->finalPrice() <= 0) continue;
        (entry->isSetDresses() ? set : single) = entry;
    }
    ASSERT_TRUE(single && set);
    const auto popup = home.GetPopupManager()->purchaseDress();
    const auto open = [&](const std::shared_ptr<records::DressRoomData>& entry, bool ticket) {
        // The popup is given its entry and way of payment before it is shown.
        popup->Init(entry, ticket);
        popup->GetObject().SetActive(true);
        mGame.RunFor(0.3f);
    };
    // Client and server both hold 1000 gems, so the client's own check lets the purchase through
    // and the shortage can come only from the server's answer.
    mGame.Server().SetGems(1000);
    test::HoldGems(1000);
    mGame.Server().SetDressTickets(3);

    // The server finds too few gems: the popup goes, says so, and offers the shop or free gems.
    mGame.AddFault("usergame/dress_buy", "status:1002");
    open(single, false);
    popup->OnClick_Buy();
    mGame.WaitUntil([] { return Shows({"Popup_GuideToShop"}); }, "the guide to the shop");
    EXPECT_FALSE(popup->GetObject().IsActive());
    EXPECT_TRUE(test::Says("could not be bought"));
    // Declining the shop leads on to the missions, where gems can be had for free.
    mGame.Tap({"Popup_GuideToShop//btnNo"});
    mGame.WaitUntil([] { return Shows({"Popup_Mission"}); }, "the free gems");
    // Clears the popups away so that the purchase by ticket starts from the closet alone.
    popups::BasePopupManager::Instance().CloseAllPopup();
    mGame.RunFor(0.5f);

    open(single, true);
    // The price is counted in the means of payment: 1 ticket here, and the full sum in gems for
    // the set below, although a ticket was asked for there too.
    EXPECT_EQ(popup->price(), 1) << "one ticket";
    popup->OnClick_Buy();
    mGame.WaitUntil([&] { return single->isOwn(); }, "the costume");
    mGame.RunFor(0.5f);
    EXPECT_EQ(mGame.Server().Gems(), 1000) << "paid with the ticket";
    EXPECT_FALSE(popup->GetObject().IsActive());

    // Taken after the purchase; the count must not move when the owned costume is pressed again.
    const int requests = mGame.Server().RequestCount("usergame/dress_buy");
    open(single, true);
    popup->OnClick_Buy();
    mGame.RunFor(1);
    EXPECT_EQ(mGame.Server().RequestCount("usergame/dress_buy"), requests) << "owned already";

    open(set, true);
    // Read before buying, as the gems left on the server are checked against 1000 less this price.
    const int price = set->finalPrice();
    EXPECT_EQ(popup->price(), price) << "a set is priced in gems";
    popup->OnClick_Buy();
    mGame.WaitUntil([&] { return set->isOwn(); }, "the set");
    EXPECT_EQ(mGame.Server().Gems(), 1000 - price);
}

TEST_F(ClassicHomeTest, ASkeletonCharacterWithoutANameShowsItsDefaultNameOrElseItsFiguresName) {
    DressRoomManager& home = Enter(kClockworkWaltz);
    const int id = home.currentCharacterId();
    const auto character = Store().userData()->GetUserTitleCharacterData(id);
    const auto figure = action::Data_Character::Instance().GetCharacterData(id);
    ASSERT_TRUE(character && figure);
    const auto shown = [&] {
        // Writes the panel again from the character's current names; the changed values are read
        // through it each time.
        home.CharacterInfo();
        return home.GetObject().FindDeep("CharName")->GetComponent<engine::Text>()->GetText();
    };
    // A name of nothing but a space counts as no name, so the default name "The Courier" takes
    // over. With that empty too, the name of the story figure is shown.
    character->firstName.Set(" ");
    character->lastName.Set("");
    character->localizationName.Set("The Courier");
    EXPECT_EQ(shown(), "The Courier");
    character->localizationName.Set("");
    EXPECT_EQ(shown(), figure->GetCharacterFullName());
    character->firstName.Set("Wren");
    character->lastName.Set("Ash");
    EXPECT_EQ(shown(), "Ash Wren") << "the family name first, a space between on this service";
}

/// The closet's button of costumes whose category has no record, on each screen and in each
/// language.
class UnfiledCostumeButton : public testing::TestWithParam<test::Screen> {
protected:
    UnfiledCostumeButton() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
    }

    // Each run starts the game with the size and language of its own screen.
    drive::Driver mGame{test::OptionsOn(GetParam())};
};

TEST_P(UnfiledCostumeButton, IsLabelledInTheLanguageOfTheGame) {
    DressRoomManager& home = test::EnterClassicHome(mGame, kClockworkWaltz);
    home.ClosetMoveAnimation();
    mGame.RunFor(1);
    // Wren's set, the only entry of the fourth category, loses its category.
    for (const auto& [tid, entry] : *Store().Closet().GetCharacterDressRoomData(1)) {
        // Changes the stored entry itself, so the category has to be set up again below before the
        // buttons show it.
        if (entry->categoryId() == 4) entry->category = nullptr;
    }
    ClosetManager& closet = *FindComponent<ClosetManager>();
    closet.ClosetCategorySetting(1);
    mGame.RunFor(0.5f);

    const auto buttons = engine::FindObject("Categories");
    // The button for entries without a category comes before the others, so it is the first child.
    const auto label = buttons->Child(0)->Find("Label");
    ASSERT_TRUE(label && label->IsActive());
    const engine::Text& text = *label->GetComponent<engine::Text>();
    EXPECT_EQ(text.GetText(), std::string_view(GetParam().language) == "ko" ? "기타" : "Other");
    const test::Screen& screen = GetParam();
    // The file name holds the state, the language and the size, so the pictures of different
    // screens do not overwrite each other.
    const auto save = [&](std::string_view state) {
        mGame.SaveScreenshot(drive::ShotFolder() /
                             fmt::format("classic_closet_unfiled_{}_{}_{}x{}.png", state,
                                         screen.language, screen.width, screen.height));
    };
    save("chosen");
    // The label takes the colours of its button's state, as the pictures of the others do.
    const engine::Color chosen = text.GetColor();
    closet.OnClick_Category(1, buttons->Child(1));
    mGame.RunFor(0.2f);
    EXPECT_NE(text.GetColor(), chosen);
    save("other");
}

// Runs the test once for every screen in `kScreens`, with the screen's name in the name of the
// test.
INSTANTIATE_TEST_SUITE_P(Screens, UnfiledCostumeButton, testing::ValuesIn(test::kScreens),
                         [](const auto& info) { return test::ScreenName(info.param); });

}  // namespace
}  // namespace quillmere::titlehome
