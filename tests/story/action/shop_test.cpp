// The shop inside the story, played on its own.
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/user/progress_data.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/action/flow/node_controller.h"
#include "story/action/shop/shop_ingame.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "tests/support/screens/action_stage_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

// The fields are parted by [,,], while the node list keeps its inner [,] and [/] unsplit for later
// use. Fields missing at the end are allowed, the flag is read whatever its case, and a shop id
// that is no number gives no result.
TEST(ShopParam, ReadsTheShopItsKeyItsFlagAndItsNodes) {
    const auto shop =
        ShopParam::Parse("3001[,,]k1[,,]True[,,]501[,]node_a[/]502[,]node_b[,,]node_close");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopTid, 3001);
    EXPECT_EQ(shop->genKey, "k1");
    EXPECT_TRUE(shop->generate);
    EXPECT_EQ(shop->itemNodes, "501[,]node_a[/]502[,]node_b");
    EXPECT_EQ(shop->closeNode, "node_close");
    EXPECT_FALSE(ShopParam::Parse("3001[,,]k[,,]false")->generate);
    EXPECT_TRUE(ShopParam::Parse("3001[,,]k[,,]TRUE")->generate);
    EXPECT_FALSE(ShopParam::Parse("shop[,,]k[,,]true"));
}

// Thousands are grouped, and a price of zero gives an empty text. A factor of zero still carries a
// plus sign, so +0 is right and a bare 0 is not.
TEST(ShopTexts, PricesAndFactorChangesReadAsThePlayerExpects) {
    EXPECT_EQ(ShopPriceText(1200), "1,200");
    EXPECT_EQ(ShopPriceText(5), "5");
    EXPECT_EQ(ShopPriceText(0), "") << "a free item shows no price";
    const std::pair<int, const char*> changes[] = {{-3, "-3"}, {0, "+0"}, {5, "+5"}};
    for (const auto& [value, text] : changes) {
        EXPECT_EQ((ItemFactor{.id = 1, .value = value}.ValueText()), text);
    }
}

// The shop is opened by a story line that stays running until the shop is left. Many tests
// therefore end with EXPECT_TRUE(line): it shows that nothing closed the shop on the way.
class ShopTest : public test::ActionStageTest {
protected:
    static Shop_Ingame& Shop() { return *Admin().GetAction<Shop_Ingame>("MA_22"); }
    // The wait also ends when the line does, so a shop that fails to open does not hold the test
    // up here; the caller has to check mIngameObj before using it. The half second after it lets
    // the shop settle.
    engine::TaskHandle Open(const std::string& param) {
        const auto line = Admin().StartTask(Shop().StartAction(Line("MA_22", {{"SA_45", param}})));
        mDriver.WaitUntil([&] { return Shop().mIngameObj || !line; }, "the shop");
        mDriver.RunFor(0.5);
        return line;
    }
    // The item is looked up first and the part inside it second, because the rows use the same
    // names for their parts. Neither step checks for a miss, so both names must exist.
    static std::string TextOf(const std::string& item, const std::string& part) {
        const auto shelf = Shop().mIngameObj->GetObject().FindDeep(item);
        return shelf->FindDeep(part)->GetComponent<engine::Text>()->GetText();
    }
    // The screen holds translated words, so the key is translated before it is searched for.
    static bool ShowsMessage(std::string_view key) {
        return test::Shows({drive::Target{ui::TextTranslator::Translate(key), true}});
    }
};

// An item with stock left shows its quantity and the buy button; one with none shows the sold-out
// button in place of both. Item3 has none from the start, which must look the same as having been
// bought up.
TEST_F(ShopTest, TheShelfShowsWhatIsLeftOfAsManyItemsAsItHasPlaces) {
    const auto line = Open("3001[,,]shelf[,,]true[,,][,,]UlvoStoryScenario_1_2");
    ASSERT_TRUE(Shop().mIngameObj);
    EXPECT_FALSE(Shown("TapArea"));
    EXPECT_EQ(TextOf("Item1", "Name"), "Steward’s pass");
    EXPECT_EQ(TextOf("Item2", "Quantity"), "x2");
    EXPECT_TRUE(Shown("Item2/btnBuy"));
    EXPECT_FALSE(Shown("Item3/Quantity"));
    EXPECT_TRUE(Shown("Item3/btnSoldOut"));
    EXPECT_FALSE(Shown("Item3/btnBuy"));
    // Nothing was bought: the shelf has none left, and says so.
    const auto soldOut = Shop().mIngameObj->GetObject().FindDeep("Item3")->FindDeep("btnSoldOut");
    EXPECT_EQ(soldOut->GetComponentInChildren<engine::Text>()->GetText(),
              ui::TextTranslator::Translate("{story_shop_sold_out}"));

    // The shelf is filled again with room for two. Item3 was showing before, so the refill has to
    // hide the places it no longer uses and not merely fill the first ones.
    Shop_IngameObj& view = *Shop().mIngameObj;
    view.mSlotCount = 2;
    view.ItemListUp(*session::Store().GetUserIngameShopInfo(3001));
    EXPECT_TRUE(Shown("Item2"));
    EXPECT_FALSE(Shown("Item3"));
    EXPECT_TRUE(line);
}

TEST_F(ShopTest, OnAShortScreenTheShelfScrollsAboveTheWayOutInPlaceOfRunningUnderIt) {
    const auto line = Open("3001[,,]shelf[,,]true[,,][,,]UlvoStoryScenario_1_2");
    ASSERT_TRUE(Shop().mIngameObj);
    engine::Object& view = Shop().mIngameObj->GetObject();
    // A notch and a home bar take this much of a screen 1280 high.
    engine::Transform& panel = view.FindDeep("Panel")->GetTransform();
    // Raising the lower offset by 200 shortens the panel from below. Time is run afterwards so
    // that the layout has followed before the bounds are read.
    panel.SetOffsetMin(panel.OffsetMin() + engine::Vec2(0, 200));
    mDriver.RunFor(0.2);
    const engine::Rect shelf = view.FindDeep("Shelf")->GetTransform().WorldBounds();
    const engine::Rect leave = view.FindDeep("Leave")->GetTransform().WorldBounds();
    // Two rectangles overlap when they do so on both axes. The comparisons are strict, so a shelf
    // that just touches the way out still passes.
    const bool overlap = shelf.x < leave.x + leave.width && leave.x < shelf.x + shelf.width &&
                         shelf.y < leave.y + leave.height && leave.y < shelf.y + shelf.height;
    EXPECT_FALSE(overlap) << "the last row stands under the way out";
    EXPECT_TRUE(line);
}

// A row is filled twice, first with a factor that has a picture and then with one that has none,
// and must end up like a new row that was given the second item alone.
TEST_F(ShopTest, AReusedItemsPlateShowsWhatAFreshItemShowsForAFactorWithoutAPicture) {
    const auto line = Open("3001[,,]shelf[,,]true[,,][,,]UlvoStoryScenario_1_2");
    const auto rowTemplate = Shop().mIngameObj->GetObject().FindDeep("ItemTemplate");
    ASSERT_TRUE(rowTemplate);
    auto& factors = tables::StoryFactorTableManager::Instance();
    const auto pictured = factors.GetStoryFactorTable(1);
    const auto other = factors.GetStoryFactorTable(2);
    ASSERT_TRUE(pictured && other);
    pictured->isVisible = other->isVisible = 1;
    pictured->vcUIFileName = "factor_plate";
    // The picture has to load, or the first filling would leave the plate as it was and the test
    // would prove nothing.
    ASSERT_TRUE(session::AssetManager::Instance().getObject<engine::Sprite>("factor_plate"));
    const records::Shop_Item first{.factor_id_list = "1", .factor_value_list = "3"};
    const records::Shop_Item second{.factor_id_list = "2", .factor_value_list = "-1"};

    // These are the properties of the plate that a filling could leave behind. Comparing them as
    // one value catches a leftover image type as well as a leftover sprite.
    struct Look {
        const engine::Sprite* sprite;
        engine::ImageType type;
        bool enabled;
        bool operator==(const Look&) const = default;
    };
    const auto fill = [&](engine::Object& row, const records::Shop_Item& item) {
        const auto plate = row.Find("Plate")->GetComponent<engine::Image>();
        SetFactorPlate(item, *plate, *row.FindDeep("PlateValue")->GetComponent<engine::Text>());
        return Look{plate->GetSprite().get(), plate->GetImageType(), plate->IsEnabled()};
    };
    // The template itself is never filled, only its clones, so the sprite read here stays the
    // measure for both rounds.
    const auto ownPlate = rowTemplate->Find("Plate")->GetComponent<engine::Image>()->GetSprite();
    ASSERT_TRUE(ownPlate) << "the template's teal pill";
    // An empty file name and a name that leads to no sprite must come out alike: both fall back to
    // the row's own plate.
    for (const std::string otherPicture : {"", "no_such_plate"}) {
        other->vcUIFileName = otherPicture;
        const auto reused = rowTemplate->Clone(rowTemplate->Parent());
        ASSERT_EQ(fill(*reused, first).sprite->Name(), "factor_plate");
        const Look again = fill(*reused, second);
        const Look fresh = fill(*rowTemplate->Clone(rowTemplate->Parent()), second);
        EXPECT_EQ(again, fresh) << "named \"" << otherPicture << "\"";
        EXPECT_EQ(again.sprite, ownPlate.get()) << "the pill, not the last plate or a rectangle";
        EXPECT_TRUE(again.enabled);
        // The stored value -1 appears with a percent sign, which ItemFactor's ValueText does not
        // add.
        EXPECT_EQ(reused->FindDeep("PlateValue")->GetComponent<engine::Text>()->GetText(), "-1%");
    }
    EXPECT_TRUE(line);
}

// The parameter ends in an empty close node, so a tap has nowhere to lead. The line keeps running,
// the shop stays up and no further choice is sent.
TEST_F(ShopTest, WithoutACloseNodeTheCloseButtonDoesNothing) {
    const auto line = Open("3001[,,]shelf[,,]true[,,][,,]");
    mDriver.Tap({"Shop_IngameObj//btnClose"});
    mDriver.RunFor(1);
    EXPECT_TRUE(line);
    EXPECT_TRUE(Shop().mIngameObj);
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/choice"), 1) << "only the chapter's own";
}

// A tip that was never set and a tip set to an empty text are different things: the first hides
// the box, the second shows it empty.
TEST_F(ShopTest, OnlyAnItemWithATipHasATipBoxThoughTheTipBeEmpty) {
    const auto line = Open("3001[,,]tips[,,]true[,,][,,]UlvoStoryScenario_1_2");
    // Each call opens the popup and cancels it again, so that the next one starts from the bare
    // shelf. The text is read even while the box is hidden, which is why a missing tip must leave
    // it empty.
    const auto popupSays = [&](const std::string& item) {
        mDriver.Tap({"Shop_IngameObj//" + item + "/btnBuy"});
        mDriver.RunFor(0.5);
        const bool shown = Shown("Shop_IngameObj//TipBox");
        const std::string text = TextOf("PurchasePopup", "TipText");
        mDriver.Tap({"Shop_IngameObj//btnCancel"});
        mDriver.RunFor(0.5);
        return std::pair(shown, text);
    };
    EXPECT_EQ(popupSays("Item1"),
              std::pair(true, std::string("Shows you straight past the guard.")));
    EXPECT_EQ(popupSays("Item2"), std::pair(false, std::string()));
    // Item2 is shop item 5012. Its tip is changed in the store while the shop is open, and the
    // next opening of the popup has to pick that up.
    session::Store().GetShopItem(5012)->tip = "";
    EXPECT_EQ(popupSays("Item2"), std::pair(true, std::string()));
    EXPECT_TRUE(line);
}

// When the server refuses the close, the story may not move on to the close node. It stays at its
// current node with the index at -1 and mContinueNext set, so that the next step is that node's
// first line.
TEST_F(ShopTest, ARefusedCloseIsReportedAndTheNodePlaysAgainFromItsFirstLine) {
    mDriver.AllowError("3101");
    const auto line = Open("3001[,,]shelf[,,]true[,,][,,]UlvoStoryScenario_1_2");
    mDriver.Tap({"Shop_IngameObj//btnClose"});
    mDriver.WaitUntil([] { return test::Shows({"Popup_ErrorMes"}); }, "the message");
    mDriver.WaitUntil([&] { return !line; }, "the shop to end");
    EXPECT_FALSE(Shop().mIngameObj);
    EXPECT_EQ(State().Node(), "UlvoStoryScenario_1_1");
    EXPECT_EQ(Node_Controller::Instance().mCurIdx, -1) << "before its first line";
    EXPECT_TRUE(Admin().mContinueNext);
    EXPECT_TRUE(Shown("TapArea"));
    // The message is closed last, so the checks above hold while it is still on the screen.
    mDriver.Tap(test::kErrorOk);
}

TEST_F(ShopTest, AStateThatCannotBeHadLeavesWithTapsAndBarsBackInsteadOfAskingForEver) {
    mDriver.AllowError("could not be had");
    mDriver.AllowError("shop_info is missing");
    mDriver.AddFault("usergame/ingame_shop/get_ingame_shop_info", "status:1", 10);
    // Open would not do here: it waits for the shop or for the line's end, and this test has to
    // tap the error message away while the line is still running.
    const auto line = Admin().StartTask(Shop().StartAction(
        Line("MA_22", {{"SA_45", "3001[,,]late[,,]true[,,][,,]UlvoStoryScenario_1_2"}})));
    mDriver.Tap(test::kErrorOk);
    mDriver.WaitUntil([&] { return !line; }, "the shop to give up");
    EXPECT_FALSE(Shop().mIngameObj);
    // The bound leaves room for a few repeats but rules out an endless round of requests.
    EXPECT_LE(mDriver.Server().RequestCount("usergame/ingame_shop/get_ingame_shop_info"), 3);
    EXPECT_TRUE(ShowsMessage("{ERROR_GAME_LINE}"));
    // The tap area and the menu button are hidden for the shop, so giving up has to bring them
    // back or the player could not go on.
    EXPECT_TRUE(Shown("TapArea"));
    EXPECT_TRUE(Shown("btnMenu"));
}

TEST_F(ShopTest, ASideStoryPlaysTheNodeThatTheShopEndedWith) {
    // A side story's answers leave the play state's node alone, so the node asked for counts.
    const auto line = Open("3001[,,]side[,,]true[,,][,,]UlvoStoryScenario_1_2");
    // The type is changed once the shop is open and set back as soon as the line has ended,
    // because the store is shared and the checks below should run in a main story again.
    session::Store().storyType = static_cast<int>(Enums::StoryType::SIDE);
    Shop().mIngameObj->Quit("UlvoStoryScenario_1_2");
    mDriver.WaitUntil([&] { return !line; }, "the shop to end");
    session::Store().storyType = static_cast<int>(Enums::StoryType::MAIN);
    EXPECT_EQ(State().Node(), "UlvoStoryScenario_1_2");
    EXPECT_TRUE(Admin().mContinueNext);
    EXPECT_TRUE(Shown("TapArea"));
}

}  // namespace
}  // namespace quillmere::action
