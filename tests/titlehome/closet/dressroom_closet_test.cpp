/*
 * Plays the home's closet in a full game against a local server and checks that the figure, the
 * closet's entries, the menu panel and the stored costume agree. The fixture brings the game to
 * the lobby, and Enter then has to open the home and its closet before entries can be looked up.
 * Pressing an entry only previews it on the figure; a second call sends the preview to the server,
 * whose answer decides what stays on. Other tests change the entry records directly and hand them
 * back to a cell to see how it draws them. Faults added to the equip request show what is left
 * after a failure.
 */
#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "records/content/dress_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/classic/stage/character_graphic.h"
#include "support/screens/launch.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/dressroom.h"
#include "titlehome/scene.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {
namespace {

using engine::FindComponent;
using engine::FindComponents;
using session::Store;
using test::Shows;

// Starfall Courier: Wren (1) is given the sky skirt (10132) but does not wear it; the set
// "Gala night" (5101) holds it and a coat (10123) that is for sale.
constexpr int kStarfallCourier = 5;
constexpr int kWren = 1;
constexpr std::int64_t kSkirt = 10132;
constexpr std::int64_t kGalaNight = 5101;
constexpr std::int64_t kCoat = 10123;
// Index of the skirt in the stored character data. The skeleton has its own slots, which
// WearsSkirt looks up by name instead.
constexpr int kSkirtSlot = 3;

class DressroomClosetTest : public testing::Test {
protected:
    // The game member is built before this body runs, so it can be driven here. A test therefore
    // starts in the lobby, not in the home.
    DressroomClosetTest() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
    }

    // Looked up on every call rather than kept, because the tests leave the home and enter it
    // again, and a kept reference would be to the earlier one.
    static Dressroom& Home() { return *FindComponent<Dressroom>(); }

    // The order matters: the scene, then the characters, then a pause in which the suggestion may
    // pop up. It has to be dismissed before the closet opens. It is tapped only when shown, so
    // Enter can be called more than once in a test.
    void Enter() {
        lobby::TitleStartManager::Instance().PlayInfoData(kStarfallCourier, true,
                                                          Enums::MoveType::Closet);
        test::DownloadUntil(mGame, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
        mGame.WaitUntil([] { return Shows({"CharacterControl"}); }, "the characters");
        mGame.RunFor(1.5f);
        // A reader who comes home in the first chapter is once suggested a side story.
        const drive::Target later{"Popup_SpecialStorySuggestion/Panel/Box/Buttons/btnLater"};
        if (Shows(later)) mGame.Tap(later);
        Home().OpenCloset();
        mGame.RunFor(0.5f);
    }
    void Leave() {
        Home().CloseCloset();
        test::LeaveHomeForLobby(mGame);
    }

    /// The closet's view of the entry that sells that piece or set.
    static ClosetContainerItem& Entry(std::int64_t id) {
        for (const auto& item : FindComponents<ClosetContainerItem>(engine::Inactive::Include)) {
            if (item->dressRoomData() && item->dressRoomData()->id == id) return *item;
        }
        throw std::runtime_error("no such entry");
    }

    // Reads what the skeleton draws right now, so a mere preview counts as wearing. Compare with
    // StoredSkirtSlot to know whether the costume was really put on.
    static bool WearsSkirt() {
        const auto figure =
            FindComponent<Scene>()->currentCharacter()->GetComponent<classic::CharacterGraphic>();
        const engine::Skeleton& skeleton = *figure->skeleton()->GetSkeleton();
        return skeleton.ShownAttachment(skeleton.Data().FindSlot("skirt")) != nullptr;
    }

    // Gives the id of the piece kept in the slot, or -1 when nothing is worn there.
    static std::int64_t StoredSkirtSlot() {
        return Store().userData()->GetUserTitleCharacterData(kWren)->GetSlotValue(kSkirtSlot);
    }

    // Two steps: the press tries the skirt on, and the second call sends what is tried on. The
    // skirt must not be previewed already, or the press would take it off. The second of play
    // leaves time for the answer.
    void WearSkirt() {
        Home().OnPutDress(Entry(kSkirt));
        Home().PutDressesWithCurrentRoomData(true, {});
        mGame.RunFor(1);
    }

    // English is fixed because the tests compare texts on screen, such as "Wear it".
    drive::Driver mGame{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
};

TEST_F(DressroomClosetTest, BesideTheClosetAFiguresBubbleStaysReadableAndLeavesTheHeadFree) {
    const drive::Target box{"Character_1//Speech/Box"};
    // Measures half a second after the line appears, not in the first frame that shows it.
    const auto openBox = [&] {
        mGame.WaitUntil([&] { return Shows(box); }, "a line");
        mGame.RunFor(0.5f);
        return engine::ScreenRect(*drive::Find(box).front());
    };
    Enter();
    // The figure stands in the middle, a third of its size in the home.
    const float middle = engine::Screen::Size().x / 2;
    const engine::Rect beside = openBox();
    // On a screen 1000 wide, the box must be wider than 350 and end before 460, which leaves 40
    // free beside the middle where the figure stands.
    EXPECT_GT(beside.width, 0.35f * engine::Screen::Size().x);
    EXPECT_LT(beside.Max().x, middle - 40);
    EXPECT_GE(beside.x, 0);

    Home().CloseCloset();
    mGame.RunFor(0.5f);
    const engine::Rect above = openBox();
    EXPECT_GT(above.Max().x, middle);
    // The box beside the closet is about three quarters as wide as the one above the head: 300
    // against 400 gives 0.75, and anything from 0.70 to 0.80 passes.
    EXPECT_NEAR(beside.width / above.width, 0.75f, 0.05f);
    Leave();
}

TEST_F(DressroomClosetTest, ASecondPressTakesThePreviewOffAndThenForgetsTheEntry) {
    Enter();
    Home().OnPutDress(Entry(kSkirt));
    // Checked without running a frame, so the press itself has to dress the figure.
    EXPECT_TRUE(WearsSkirt());
    mGame.RunFor(0.3f);
    EXPECT_TRUE(test::Says("Pleated sky skirt"));
    Home().OnPutDress(Entry(kSkirt));
    EXPECT_FALSE(WearsSkirt());
    // Gives the closet time to forget the entry, so that the next press counts as a first one and
    // not as one more removal.
    mGame.RunFor(0.2f);
    Home().OnPutDress(Entry(kSkirt));
    EXPECT_TRUE(WearsSkirt()) << "once forgotten, the entry is tried on anew";
}

TEST_F(DressroomClosetTest, APutOnPieceStaysOnWhenTheHomeOpensAgain) {
    Enter();
    // Wren owns the skirt but starts without it, so the values below come from putting it on and
    // not from the starting data.
    EXPECT_EQ(StoredSkirtSlot(), -1);
    WearSkirt();
    EXPECT_EQ(StoredSkirtSlot(), kSkirt);
    EXPECT_TRUE(WearsSkirt());
    EXPECT_TRUE(Entry(kSkirt).dressRoomData()->isEquipped());

    // Leaving and coming back builds the figure again, so a preview that was never stored could
    // not pass here.
    Leave();
    Enter();
    EXPECT_TRUE(WearsSkirt()) << "the figure is dressed as the server keeps it";
}

TEST_F(DressroomClosetTest, ASetThatTheServerRefusesLeavesTheFigureAsTheServerHasIt) {
    Enter();
    WearSkirt();
    // The set strips Wren first; its coat has not been bought, so putting the set on fails then.
    Home().OnPutDress(Entry(kGalaNight));
    Home().PutDressesWithCurrentRoomData(true, {});
    mGame.RunFor(1.5f);
    // One request from WearSkirt, one that strips Wren and one that fails on the coat make three.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/dress_equip"), 3);
    // The strip had succeeded before the set failed and is not undone, so the slot is empty
    // instead of holding the skirt again.
    EXPECT_EQ(StoredSkirtSlot(), -1);
    EXPECT_FALSE(WearsSkirt()) << "the figure shows the stripped state, not the old costume";
    EXPECT_TRUE(test::Says("Couldn't put on Gala night"));
}

TEST_F(DressroomClosetTest, TakingEverythingOffGoesBackToTheBaseLook) {
    Enter();
    WearSkirt();
    // Added after WearSkirt so that it hits the removal and not the equip. A fault is used up by
    // one request, which is why the second removal below goes through.
    mGame.AddFault("usergame/dress_equip", "status:1101");
    Home().RemoveAllDresses();
    mGame.RunFor(1);
    EXPECT_EQ(StoredSkirtSlot(), kSkirt) << "a refusal changes nothing";
    EXPECT_TRUE(WearsSkirt());
    EXPECT_TRUE(test::Says("Couldn't take everything off"));

    Home().RemoveAllDresses();
    mGame.RunFor(1);
    EXPECT_EQ(StoredSkirtSlot(), -1);
    EXPECT_FALSE(WearsSkirt());
}

TEST_F(DressroomClosetTest, ARefusedEquipOrTakeOffIsLoggedByTheStatusName) {
    Enter();
    // Looks for the text anywhere in an entry, so whatever the log puts around the line does not
    // matter. The log is not cleared in between, but the two lines looked for differ, so neither
    // can stand in for the other.
    const auto logged = [&](std::string_view line) {
        return std::ranges::any_of(mGame.Log(), [&](const std::string& entry) {
            return entry.find(line) != std::string::npos;
        });
    };
    mGame.AddFault("usergame/dress_equip", "status:1101");
    WearSkirt();
    EXPECT_TRUE(logged("Dressroom : equip failed (NO_EXIST_ITEM)"));
    // The first fault was spent on the equip, so the removal needs its own.
    mGame.AddFault("usergame/dress_equip", "status:1101");
    Home().RemoveAllDresses();
    mGame.RunFor(1);
    EXPECT_TRUE(logged("Dressroom : take all off failed (NO_EXIST_ITEM)"));
}

TEST_F(DressroomClosetTest, TheClosetListsItsCostumesAgainWhenItOpensAgain) {
    Enter();
    const auto listed = [] {
        int shown = 0;
        for (const auto& item : FindComponents<ClosetContainerItem>(engine::Inactive::Include)) {
            // Counts only cells that are active and hold an entry; an empty or switched-off cell
            // adds nothing.
            shown += item->GetObject().IsActive() && item->dressRoomData() ? 1 : 0;
        }
        return shown;
    };
    const int first = listed();
    ASSERT_GT(first, 0);
    Home().CloseCloset();
    mGame.RunFor(0.5f);
    Home().OpenCloset();
    mGame.RunFor(0.5f);
    EXPECT_EQ(listed(), first);
    // Entry throws when nothing matches, so this proves that the skirt itself is listed again,
    // which an equal count alone would not.
    EXPECT_NO_THROW(Entry(kSkirt));
}

TEST_F(DressroomClosetTest, TabsShowTheirCategorysPicturesAndTheSameCharacterKeepsTheTabChosen) {
    Enter();
    auto& closet = *FindComponent<ClosetContainer>();
    ASSERT_GE(closet.count(), 2);
    std::vector<std::int64_t> categories;
    // A character may lack a tab for some category, so the ones that are missing are skipped and
    // at least two must remain for the second half of the test.
    for (std::int64_t category = 1; category <= 4; ++category) {
        const auto tab = closet.GetTab(category);
        if (!tab) continue;
        categories.push_back(category);
        const auto record = Store().Closet().GetDressCategoryData(category);
        ASSERT_TRUE(record);
        for (const auto& [image, picture] : {std::pair{"closet_tab_on", record->button_on},
                                             std::pair{"closet_tab_off", record->button_off}}) {
            const auto sprite =
                tab->GetObject().Find(image)->GetComponent<engine::Image>()->GetSprite();
            ASSERT_TRUE(sprite) << image;
            // Only the end of the name is compared, because a sprite's name may carry more in
            // front of the picture named in the record.
            EXPECT_TRUE(sprite->Name().ends_with(picture)) << sprite->Name();
        }
    }
    ASSERT_GE(categories.size(), 2u);

    // The second tab is chosen on purpose: after Init runs again for the same character, a closet
    // that fell back to its first tab would fail here.
    closet.ActivateTabContainer(categories[1]);
    mGame.RunFor(0.2f);
    closet.Init(closet.characterId());
    mGame.RunFor(0.5f);
    EXPECT_TRUE(closet.GetTab(categories[1])->toggle()->IsOn()) << "the tab chosen stays";
    EXPECT_FALSE(closet.GetTab(categories[0])->toggle()->IsOn());
}

TEST_F(DressroomClosetTest, ATabTakenBackForACategoryWithoutPicturesShowsTheTemplatesPictures) {
    Enter();
    auto& closet = *FindComponent<ClosetContainer>();
    ASSERT_GE(closet.count(), 1);
    // Stays -1 until a category with a tab turns up, which also ends the loop. The assertion after
    // it stops the test if there was none.
    std::int64_t first = -1;
    for (std::int64_t category = 1; category <= 4 && first < 0; ++category) {
        if (closet.GetTab(category)) first = category;
    }
    ASSERT_GE(first, 1);
    const auto& original = *FindComponent<ui::TabContainer>()->tabItem();
    const auto showsTemplates = [&](std::int64_t category, const char* why) {
        const auto tab = closet.GetTab(category);
        ASSERT_TRUE(tab) << why;
        for (const char* image : {"closet_tab_on", "closet_tab_off"}) {
            const auto shown =
                tab->GetObject().Find(image)->GetComponent<engine::Image>()->GetSprite();
            const auto plain = original.Find(image)->GetComponent<engine::Image>()->GetSprite();
            // Without this check, a template lacking its picture and a tab showing nothing would
            // compare as equal.
            ASSERT_TRUE(plain) << image;
            EXPECT_EQ(shown, plain)
                << why << ": " << image << " shows " << (shown ? shown->Name() : "nothing");
        }
    };
    // Clearing hands the tabs back and resetting takes them out again, so a reused tab has to drop
    // the pictures of its last use. Both calls are needed to see that.
    const auto refill = [&] {
        closet.Clear();
        closet.ResetCurrentContainers();
        mGame.RunFor(0.3f);
    };

    // The first tab goes back to the pool and is taken again first, for the same category,
    // whose pictures the bundles now lack.
    const auto record = Store().Closet().GetDressCategoryData(first);
    ASSERT_TRUE(record);
    // This changes the record held in the store, so it takes effect only when the next refill
    // reads it.
    record->button_on = "closet_tab_on_99";
    record->button_off = "closet_tab_off_99";
    // The refill logs an error for the pictures it cannot find, so the message is allowed before
    // that happens.
    mGame.AllowError("UISpriteReplacer : 존재하지 않는 리소스명 (closet_tab_");
    refill();
    showsTemplates(first, "pictures that the bundles lack");

    // Every entry of Wren's first category loses its category: the tab that stood for it is
    // taken back from the pool for the entries without one.
    for (const auto& [tid, entry] : *Store().Closet().GetCharacterDressRoomData(kWren)) {
        if (entry->categoryId() == first) entry->category = nullptr;
    }
    refill();
    // Entries without a category are gathered under the key -1, and that tab has no record to take
    // pictures from.
    showsTemplates(-1, "no record");
}

TEST_F(DressroomClosetTest, MarksFollowTheTagAndTheSaleAndThePanelReadsBackPlainPrices) {
    Enter();
    ClosetContainerItem& cell = Entry(kCoat);
    const auto entry = cell.dressRoomData();
    // Tag 1 means hot and 2 means new, while 0 and 3 set neither mark. The sale mark does not
    // depend on the tag: it shows for 1 as well as for 30, and not for 0.
    const struct {
        int tag, sale;
        bool hot, isNew, onSale;
    } cases[] = {
        {1, 0, true, false, false},
        {2, 1, false, true, true},
        {3, 0, false, false, false},
        {0, 30, false, false, true},
    };
    for (const auto& row : cases) {
        entry->tag = row.tag;
        entry->sale = row.sale;
        // The entry is handed to the cell again after each change, so the marks read below belong
        // to the current row.
        cell.SetDressRoomData(entry);
        EXPECT_EQ(cell.isHot(), row.hot) << row.tag;
        EXPECT_EQ(cell.isNew(), row.isNew) << row.tag;
        EXPECT_EQ(cell.doSale(), row.onSale) << row.sale;
    }

    ClosetMenuPanel& panel = *FindComponent<ClosetMenuPanel>(engine::Inactive::Include);
    panel.SetRawPrice(12500);
    EXPECT_EQ(panel.GetObject()
                  .FindDeep("RawPrice")
                  ->Find("Price")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "12,500");
    EXPECT_EQ(panel.rawPrice(), -1) << "a grouped number does not read back";
    // Below a thousand there is no separator, so 800 reads back as 800 where the 12,500 above gave
    // -1.
    panel.SetFinalPrice(800);
    EXPECT_EQ(panel.finalPrice(), 800);
    panel.SetTipText("");
    EXPECT_FALSE(panel.hasTip());
    panel.SetTipText("A tip");
    EXPECT_TRUE(panel.hasTip());
    EXPECT_EQ(panel.tipText(), "A tip");
}

TEST_F(DressroomClosetTest, ACostumeOnSaleForAWhileShowsWhenItsWindowCloses) {
    Enter();
    ClosetContainerItem& cell = Entry(kCoat);
    const auto entry = cell.dressRoomData();
    ASSERT_FALSE(entry->isOwn());
    const auto infoShown = [&] {
        return cell.GetObject().Find("Switches/HasInfo")->GetComponent<engine::Toggle>()->IsOn();
    };
    const auto info = [&] {
        return cell.GetObject().Find("Info/Text")->GetComponent<engine::Text>()->GetText();
    };
    // Both parts are padded to two digits, so an end at five past nine reads "Until 09:05".
    const auto clock = [](engine::DateTime end) {
        return engine::Format("Until {0:D2}:{1:D2}", end.Hour(), end.Minute());
    };
    const auto date = [](engine::DateTime end) {
        return engine::Format("Until {0:D2}/{1:D2}/{2:D2}", end.Month(), end.Day(),
                              end.Year() % 100);
    };
    // Taken once and used both for the entry's dates and for the expected texts, so a minute that
    // turns over during the loop cannot make them differ.
    const engine::DateTime now = Store().serverTime();
    using engine::TimeSpan;
    // Before its window opens the cell is hidden, and after the window closes it stays visible
    // without a line. With type 1, an end 23 hours away is shown as a time and one two days away
    // as a date. Type 2 shows the time even at two days.
    const struct {
        TimeSpan start, end;
        int showType;
        bool visible, hasInfo;
        std::string text;
    } cases[] = {
        {TimeSpan::FromHours(1), TimeSpan::FromDays(3), 1, false, false, ""},
        {TimeSpan::FromDays(-2), TimeSpan::FromHours(-1), 1, true, false, ""},
        {TimeSpan::FromDays(-2), TimeSpan::FromHours(23), 1, true, true,
         clock(now + TimeSpan::FromHours(23))},
        {TimeSpan::FromDays(-2), TimeSpan::FromDays(2), 1, true, true,
         date(now + TimeSpan::FromDays(2))},
        {TimeSpan::FromDays(-2), TimeSpan::FromDays(2), 2, true, true,
         clock(now + TimeSpan::FromDays(2))},
    };
    for (const auto& row : cases) {
        entry->acquisition_type = 2;
        entry->time_show_type = row.showType;
        entry->sell_start_date = now + row.start;
        entry->sell_end_date = now + row.end;
        cell.SetDressRoomData(entry);
        EXPECT_EQ(cell.GetObject().IsActiveSelf(), row.visible) << row.text;
        EXPECT_EQ(infoShown(), row.hasInfo) << row.text;
        // Only rows with a line have a text worth reading; for the others the switch alone is
        // checked.
        if (row.hasInfo) EXPECT_EQ(info(), row.text);
    }

    // The end is still two days away from the last row, so only the start holds the cell back.
    // Nothing sets the entry again after this, so the cell has to notice by itself that 1.5
    // seconds have passed.
    entry->sell_start_date = Store().serverTime() + TimeSpan::FromSeconds(1.5);
    cell.SetDressRoomData(entry);
    EXPECT_FALSE(cell.GetObject().IsActiveSelf());
    mGame.RunFor(3);
    EXPECT_TRUE(cell.GetObject().IsActiveSelf()) << "the costume shows once its window opens";
    EXPECT_TRUE(infoShown());
}

TEST_F(DressroomClosetTest, TheLineTakesTheBackgroundOfItsKindWithThatPicturesBorders) {
    Enter();
    ClosetContainerItem& cell = Entry(kCoat);
    const auto entry = cell.dressRoomData();
    ASSERT_FALSE(entry->isOwn());
    const engine::Object& line = *cell.GetObject().Find("Info");
    const auto background = [&] { return line.GetComponent<engine::Image>()->GetSprite()->Name(); };
    const auto padding = [&] {
        const auto& pad = line.GetComponent<engine::LayoutGroup>()->GetPadding();
        return std::pair(pad.left, pad.right);
    };
    const auto alignment = [&] {
        return line.Find("Text")->GetComponent<engine::Text>()->GetAlignment();
    };
    const engine::DateTime now = Store().serverTime();
    // The borders are those of the two pictures in the closet's built-in art.
    for (int round = 0; round < 2; ++round) {
        entry->acquisition_type = 2;
        entry->time_show_type = 1;
        entry->sell_start_date = now - engine::TimeSpan::FromDays(1);
        entry->sell_end_date = now + engine::TimeSpan::FromDays(2);
        cell.SetDressRoomData(entry);
        EXPECT_TRUE(background().ends_with("closet_info_001")) << background();
        EXPECT_EQ(padding(), std::pair(30.F, 10.F));
        EXPECT_EQ(alignment(), engine::Alignment::MiddleLeft);

        // The sale dates from above stay in place, so the change of background comes from the
        // acquisition type and its text, not from a window that closed.
        entry->acquisition_type = 1;
        entry->farminginfo = "closet_found_at_the_ball";
        cell.SetDressRoomData(entry);
        EXPECT_TRUE(background().ends_with("closet_info_002")) << background();
        EXPECT_EQ(padding(), std::pair(12.F, 12.F));
        EXPECT_EQ(alignment(), engine::Alignment::MiddleCenter);
    }
}

TEST_F(DressroomClosetTest, EffectsAreSignedAndABadOneLeavesNoRowsOfTheLastDrawing) {
    // An additive effect is a signed percentage, and zero counts as positive: 10 gives "+10%" and
    // 0 gives "+0%". A multiplier of exactly 1 keeps the times sign.
    const struct {
        bool additive;
        double value;
        const char* text;
    } cases[] = {{true, 10, "+10%"},   {true, -3, "-3%"},    {true, 0, "+0%"},
                 {false, 1.5, "×1.5"}, {false, 0.5, "÷0.5"}, {false, 1, "×1"}};
    for (const auto& row : cases) {
        EXPECT_EQ(ClosetContainerItem::FactorText(row.additive, row.value, 100), row.text);
    }

    Enter();
    ClosetContainerItem& cell = Entry(kCoat);
    // The cell must have effects to begin with, or finding none at the end would prove nothing.
    ASSERT_FALSE(cell.factorValue().empty());
    const auto items = cell.dressRoomData()->items();
    ASSERT_FALSE(items.empty());
    ASSERT_FALSE(items.front()->effects().empty());
    // An effect type that the cell cannot draw. The forced update must then empty both the values
    // and the icons, since the panel takes its rows from them.
    items.front()->effects().front()->SetEffectType(9);
    cell.update(true);
    EXPECT_TRUE(cell.factorValue().empty()) << "the panel would offer another drawing's effects";
    EXPECT_TRUE(cell.factorIcon().empty());
}

TEST_F(DressroomClosetTest, ThePanelOffersWhatTheCostumeTriedOnAllows) {
    Enter();
    const auto shows = [](const char* part) { return Shows({std::string("MenuPanel//") + part}); };
    // Both pieces get the same sale, so the raw price shown for the coat and not for the skirt can
    // only come from one being owned.
    Entry(kCoat).dressRoomData()->sale = 10;
    Entry(kSkirt).dressRoomData()->sale = 10;
    Home().OnPutDress(Entry(kCoat));
    mGame.RunFor(0.2f);
    EXPECT_TRUE(shows("btnBuy")) << "a costume for sale is bought";
    EXPECT_TRUE(shows("RawPrice")) << "beside its price on sale";
    EXPECT_FALSE(shows("btnPut"));

    // The coat is still tried on here, so the panel has to switch to the newly pressed costume.
    Home().OnPutDress(Entry(kSkirt));
    mGame.RunFor(0.2f);
    EXPECT_TRUE(shows("btnPut"));
    EXPECT_TRUE(test::Says("Wear it"));
    EXPECT_FALSE(shows("RawPrice")) << "one owned costs nothing, whatever its sale";
    // Goes through the button itself, unlike WearSkirt, so its link to the equip request is tested
    // as well.
    mGame.Tap({"MenuPanel//btnPut"});
    mGame.RunFor(1);
    EXPECT_EQ(StoredSkirtSlot(), kSkirt);
    Home().OnPutDress(Entry(kSkirt));
    mGame.RunFor(0.2f);
    EXPECT_TRUE(shows("Worn")) << "one worn offers nothing to press";
    EXPECT_FALSE(shows("btnPut"));

    // Out of its own sale, a costume is found in a package.
    const auto coat = Entry(kCoat).dressRoomData();
    // The coat is no longer for sale, since its window closed a day ago, but it belongs to a
    // promotion. The same button that reads "Wear it" for an owned piece is then labelled
    // "Package".
    coat->acquisition_type = 1;
    coat->promotionId = 7;
    coat->sell_start_date = Store().serverTime() - engine::TimeSpan::FromDays(3);
    coat->sell_end_date = Store().serverTime() - engine::TimeSpan::FromDays(1);
    ASSERT_FALSE(coat->isPurchasable());
    Home().OnPutDress(Entry(kCoat));
    mGame.RunFor(0.2f);
    EXPECT_TRUE(shows("btnPut"));
    EXPECT_TRUE(test::Says("Package"));
}

/// Each way that a request can fail, on the way to putting the skirt on.
class DressroomClosetFaults : public DressroomClosetTest,
                              public testing::WithParamInterface<const char*> {};

// The outcome is left open: depending on the fault, the skirt may end up stored or not. What must
// hold is that the figure and the stored slot agree, both straight after the failure and after
// coming home again.
TEST_P(DressroomClosetFaults, WhatIsShownIsWhatTheServerStores) {
    Enter();
    mGame.AddFault("usergame/dress_equip", GetParam());
    Home().OnPutDress(Entry(kSkirt));
    Home().PutDressesWithCurrentRoomData(true, {});
    // A lost connection is sent again, and then offered to the player, who sends it again too.
    for (int step = 0; step < 40; ++step) {
        if (Shows(test::kQuestionYes)) mGame.Tap(test::kQuestionYes);
        if (Shows(test::kErrorOk)) mGame.Tap(test::kErrorOk);
        mGame.RunFor(0.5f);
    }
    if (!test::IsOnScene("Scene_DressRoom")) {
        // An answer that means nothing loses the session: the game signs in again.
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
        Enter();
        // After signing in again there is no preview left, so the figure can be compared with the
        // stored slot directly.
        EXPECT_EQ(WearsSkirt(), StoredSkirtSlot() == kSkirt);
        return;
    }
    // Closing the closet takes the preview off: what is left is the figure as the client knows it.
    Home().CloseCloset();
    mGame.RunFor(1);
    // Kept before leaving, so that the slot and the figure found on return can be held against it.
    const bool worn = StoredSkirtSlot() == kSkirt;
    EXPECT_EQ(WearsSkirt(), worn);

    // Leaves by hand instead of through Leave, because the closet has been closed already.
    mGame.Back();
    mGame.Tap(test::kQuestionYes);
    test::AwaitScene(mGame, "Scene_Main");
    mGame.RunFor(2);
    Enter();
    EXPECT_EQ(StoredSkirtSlot() == kSkirt, worn) << "the server keeps what the client showed";
    EXPECT_EQ(WearsSkirt(), worn);
}

INSTANTIATE_TEST_SUITE_P(Closet, DressroomClosetFaults,
                         testing::Values("drop", "timeout", "http500", "garbage", "status:1101",
                                         "lose-answer"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "status:1101" becomes "status1101" and "lose-answer"
                             // becomes "loseanswer". A new fault must still differ from the others
                             // once its signs are removed.
                             std::string name = info.param;
                             std::erase(name, ':');
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace quillmere::titlehome
