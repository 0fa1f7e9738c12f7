/*
 * Drives the costume purchase popup through a real scene tree: a test puts records into the shared
 * store, calls Init with a shop entry, lets frames run, and then reads the popup's accessors and
 * the objects below it. The fixture builds the stage and the closet once per test, and Init is
 * often called again on the same popup, so leftovers of an earlier entry would show up. One test
 * covers the smaller offer popup instead, one buys through a scripted server, and the last runs
 * without the fixture in a launched game.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/ports/ports.h"
#include "core/scene/bc_scene_manager.h"
#include "core/scene/popup_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/io/http.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "net/server_url.h"
#include "popups/dress/pop_dress_buy.h"
#include "popups/dress/popup_purchase_dress.h"
#include "records/content/dress_data.h"
#include "records/content/title_data.h"
#include "records/user/character_server_table.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "standin/server/local_server.h"
#include "support/engine/pixels.h"
#include "support/screens/launch.h"
#include "support/services/scripted_server.h"
#include "support/services/store_test.h"
#include "support/services/story_tables.h"
#include "ui/text/text_container.h"

namespace quillmere::popups {
namespace {

using namespace engine;
using session::CacheDataManager;

/// A title whose closet sells a coat (tid 11) for 300 gems at 20 % off, with two effects on one
/// factor that cancel out, a scarf (tid 12) whose record has no effects at all, and gloves
/// (tid 13) with an empty list of them.
class CostumePurchase : public test::StoreTest {
protected:
    // The order matters: the popup is created last because it hangs below the Stage object, which
    // has to exist by then.
    CostumePurchase() {
        UsePackedAssets();
        Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        AddAsset("scenes/Stage.xml",
                 R"(<Object include="kit/screen"><BCScene isEndSceneLock="true"/></Object>)");
        core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_PUSH, "Stage");
        // Gives the pushed scene time to come up; FindObject("Stage") further down relies on it.
        RunFor(2);
        // Both effects have the value 5 and differ in effect_type alone. The tests expect the sum
        // "0", so type 1 and type 2 count with opposite signs.
        Store().Closet().SetDressItemData(11, Make<records::DressItemData>(R"({"tid": 11,
            "seq_character": 1, "dress": "Evening coat", "skin": "Dress_Coat", "price": 300,
            "effect_group": [{"seq_factor": 1001, "effect_type": 1, "effect_value": 5},
                             {"seq_factor": 1001, "effect_type": 2, "effect_value": 5}]})"));
        // The effect_group key is left out on purpose. An absent list and the empty list of the
        // gloves give different results: no factor row for the scarf, one row with blank text for
        // the gloves.
        Store().Closet().SetDressItemData(
            12,
            Make<records::DressItemData>(
                R"({"tid": 12, "seq_character": 1, "dress": "Scarf", "skin": "Dress_Scarf", "price": 40})"));
        Store().Closet().SetDressItemData(
            13, Make<records::DressItemData>(R"({"tid": 13, "seq_character": 1, "dress": "Gloves",
                "skin": "Dress_Gloves", "price": 20, "effect_group": []})"));
        // Links factor 1001 to title 1, the title that Entry writes into its records. The gloves'
        // blank row depends on it, since it stands for the title's first factor.
        Store().SetUniqueFactorData({std::make_shared<records::Data_UniqueFactor>(
            records::Data_UniqueFactor{.seqFactor = 1001, .seqTitle = 1, .name = "Charm"})});
        mPopup = mSlots.Provide<PopupPurchaseDress>(FindObject("Stage"));
    }

    // A shop entry for a single costume: table_type is 1 and the item number fills both tid and
    // id, so Entry(11, 20) sells costume 11 at 20 % off. The doubled braces are fmt's escape for
    // the literal braces of the JSON.
    static std::shared_ptr<records::DressRoomData> Entry(std::int64_t item, int sale) {
        return Make<records::DressRoomData>(
            fmt::format(R"({{"tid": {0}, "id": {0}, "table_type": 1, "sale": {1}, "title_id": 1}})",
                        item, sale));
    }
    // Rows that are switched off count as absent. An empty result therefore means that no row is
    // on, while a row without a value still adds an empty string.
    std::vector<std::string> Factors() const {
        std::vector<std::string> texts;
        for (const auto& row : FindObject("Factors")->Children()) {
            if (row->IsActiveSelf())
                texts.push_back(row->GetComponentInChildren<Text>()->GetText());
        }
        return texts;
    }

    // Declared before mPopup, so the reference to the popup is destroyed before the slots are.
    core::PopupSlots mSlots;
    Ref<PopupPurchaseDress> mPopup;
};

TEST_F(CostumePurchase, ShowsTheSalePriceAndTheSummedEffects) {
    mPopup->Init(Entry(11, 20), false);
    mPopup->GetObject().SetActive(true);
    RunFor(0.5f);
    EXPECT_EQ(mPopup->rawPrice(), 300);
    // 20 % of 300 is 60, which leaves 240.
    EXPECT_EQ(mPopup->price(), 240);
    // +5 and -5 cancel out, yet the row stays and shows the zero.
    EXPECT_EQ(Factors(), std::vector<std::string>{"0"});
    // Unlike Factors(), this loop takes inactive rows too, so they need the same plate.
    for (const auto& row : FindObject("Factors")->Children()) {
        const auto plate = row->GetComponent<Image>()->GetSprite();
        EXPECT_TRUE(plate && plate->Name() == "choice_factor_white_n")
            << "the factor's icon goes into its part, not over the row's plate";
    }
    // Nothing is compared here; the loop saves a picture for three screen shapes. The first pair
    // spells out its type because the bare braces after it cannot be deduced on their own.
    for (const auto [width, height] : {std::pair{720, 1280}, {720, 1600}, {960, 1280}}) {
        Screen::SetSize(width, height);
        RunFor(0.2f);
        test::SaveShot(test::RenderScreen(), fmt::format("purchase_dress_en_{}x{}", width, height));
    }

    EXPECT_TRUE(mPopup->GetObject().FindDeep("RawPrice")->IsActive()) << "beside a sale's price";

    mPopup->Init(Entry(12, 0), true);
    RunFor(0.1f);
    EXPECT_EQ(mPopup->price(), 1) << "one ticket";
    EXPECT_EQ(mPopup->rawPrice(), 40) << "the price before any discount is written every time";
    EXPECT_FALSE(mPopup->GetObject().FindDeep("RawPrice")->IsActive())
        << "and stands with the sale mark, so that a price without a sale is not shown twice";
    EXPECT_TRUE(Factors().empty()) << "a costume whose record has no effects shows no factor row";

    mPopup->Init(Entry(13, 0), false);
    RunFor(0.1f);
    EXPECT_EQ(Factors(), std::vector<std::string>{""})
        << "an empty list of effects shows the title's first factor without a value";
}

TEST_F(CostumePurchase, ATicketShowsTheTitlesOrEveryTitlesTicketAndElseTheTemplatesOwn) {
    // The goods with seq_title 0 serve as the ticket for every title, those with seq_title 7 for
    // that title alone.
    Store().itemGoodsData = {
        std::make_shared<records::ItemGoodsData>(
            records::ItemGoodsData{.tid = 71,
                                   .json_property = "dress_ticket",
                                   .seq_title = 7,
                                   .icon_thumnail = "img_date"}),
        std::make_shared<records::ItemGoodsData>(
            records::ItemGoodsData{.tid = 70,
                                   .json_property = "dress_ticket",
                                   .seq_title = 0,
                                   .icon_thumnail = "icons/gem"}),
    };
    const auto ticketIn = [](const Object& popup) {
        return popup.FindDeep("PriceRow")->Find("Ticket")->GetComponent<Image>()->GetSprite();
    };
    // Read from a separate copy that never goes through Init, so this is the template's picture
    // and not one chosen by the popup.
    const auto own = ticketIn(*Instantiate("popups/PurchaseDress", FindObject("Stage")));
    ASSERT_TRUE(own);
    // All steps run on one popup and their order counts. The fifth brings back the title's picture
    // so that the sixth, without tickets, has to restore the template's own.
    const struct {
        int title, titleTickets, allTickets;
        std::shared_ptr<Sprite> shown;
    } steps[] = {
        {7, 2, 0, Assets::Find<Sprite>("img_date")},
        {8, 2, 0, own},  // the goods of this title name no picture
        {8, 0, 3, Assets::Find<Sprite>("icons/gem")},
        {8, 0, 0, own},
        {7, 2, 0, Assets::Find<Sprite>("img_date")},
        {7, 0, 0, own},
    };
    for (const auto& step : steps) {
        // A picture that was not found would be null and could match a null on the popup; the
        // failure message also reads its name.
        ASSERT_TRUE(step.shown);
        Store().seqTitle = step.title;
        Store().inventory.dressTitle_Ticket.Set(step.titleTickets);
        Store().inventory.dressAll_Ticket.Set(step.allTickets);
        // No frame runs between Init and the check, so Init itself has to set the picture, from
        // the title and ticket counts stored just before.
        mPopup->Init(Entry(12, 0), true);
        EXPECT_EQ(ticketIn(mPopup->GetObject()), step.shown)
            << "title " << step.title << " with " << step.titleTickets << " and " << step.allTickets
            << " tickets: " << step.shown->Name();
    }
}

// The coat costs 240 after its discount and the player holds 190, so 50 are missing. Neither 190,
// 240 nor 300 contains "50", which keeps the text search below meaningful.
TEST_F(CostumePurchase, TooFewGemsOpenTheGuideToTheShopWithWhatIsMissing) {
    test::HoldGems(190);
    mPopup->Init(Entry(11, 20), false);
    mPopup->GetObject().SetActive(true);
    mPopup->OnClick_Buy();
    RunFor(0.5f);
    const Ref<Object> guide = FindObject("Popup_GuideToShop");
    ASSERT_TRUE(guide && guide->IsActive());
    bool saysAmount = false;
    for (const auto& label : guide->GetComponentsInChildren<Text>()) {
        saysAmount |= label->GetText().find("50") != std::string::npos;
    }
    EXPECT_TRUE(saysAmount);
}

TEST_F(CostumePurchase, TheMarksFollowTheTagAndAnUnknownTagLeavesThem) {
    // Tag 5 is the unknown one and has to follow tag 2: the new mark is already on and must stay
    // on. Tag 1 then swaps it for the hot mark, and tag 0 clears both.
    const struct {
        int tag;
        bool isNew, isHot;
    } steps[] = {{2, true, false}, {5, true, false}, {1, false, true}, {0, false, false}};
    for (const auto& step : steps) {
        // The discount goes with tag 1 alone, which is the one step where doSale is expected.
        const auto entry = Entry(12, step.tag == 1 ? 10 : 0);
        entry->tag = step.tag;
        mPopup->Init(entry, false);
        EXPECT_EQ(mPopup->isNew(), step.isNew) << step.tag;
        EXPECT_EQ(mPopup->isHot(), step.isHot) << step.tag;
        EXPECT_EQ(mPopup->doSale(), step.tag == 1) << step.tag;
    }
}

TEST_F(CostumePurchase, TheStoryChoicesOfferAsksForTheLookOrTheNamedCostumeAtItsPlainPrice) {
    const auto offer = mSlots.Provide<PopDressBuy>(FindObject("Stage"));
    const auto text = [&](const char* part) {
        return offer->GetObject().FindDeep(part)->GetComponent<Text>()->GetText();
    };
    offer->DressBuySetting("", 1200);
    EXPECT_EQ(text("Text_mes"), "Would you like this look?");
    EXPECT_EQ(text("Price"), "1200") << "a price without a separator";
    offer->DressBuySetting("Lantern dress", 30);
    EXPECT_THAT(text("Text_mes"), testing::HasSubstr("Lantern dress"));
    EXPECT_EQ(text("Price"), "30");
}

/// A coat sold alone and in a set with the scarf, the set sold by an entry of its own, and the
/// coat also found in a package.
TEST_F(CostumePurchase, AdviceLeadsFromThePackageToTheSetAndTheSetListsItsParts) {
    Store().Closet().SetDressSetData(5101, Make<records::DressSetData>(
                                               R"({"set_group": 5101, "set": "Night out",
                                                   "dress_data": [11, 12]})"));
    // In a set's entry tid and id differ: 21 is the entry's own number, while id 5101 points to
    // the set. Storing it in the closet lets the popup get from the coat to this very record,
    // which the test later compares by pointer.
    const auto seller =
        Make<records::DressRoomData>(R"({"tid": 21, "id": 5101, "table_type": 2, "title_id": 1})");
    Store().Closet().SetDressRoomData(seller);
    const auto coat = Entry(11, 20);
    // Marks the coat as part of a package, the advice that comes before the one about the set.
    coat->promotionId = 7;
    const auto press = [&](const char* button) {
        mPopup->GetObject().FindDeep(button)->GetComponent<Button>()->onClick.Invoke();
        RunFor(0.1f);
    };

    mPopup->Init(coat, true);
    mPopup->GetObject().SetActive(true);
    RunFor(0.2f);
    EXPECT_THAT(mPopup->info(), testing::StartsWith("There is a package with Evening coat"));
    EXPECT_EQ(mPopup->price(), 240) << "a package is never paid with a ticket";

    // Declining the package moves on to the next advice without changing the entry on sale.
    press("btnAdviceNo");
    EXPECT_THAT(mPopup->info(), testing::StartsWith("Evening coat is also part of a set"));
    EXPECT_EQ(mPopup->data(), coat);

    // Accepting replaces the popup's entry with the set's, so the price, parts and factors checked
    // below belong to the set.
    press("btnAdviceYes");
    EXPECT_EQ(mPopup->data(), seller);
    EXPECT_THAT(mPopup->info(), testing::HasSubstr("Night out"));
    EXPECT_EQ(mPopup->price(), seller->finalPrice());
    std::vector<std::string> parts;
    for (const auto& row : FindObject("Parts")->Children()) {
        if (row->IsActiveSelf())
            parts.push_back(row->Find("pnHave")->GetComponentInChildren<Text>()->GetText());
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"Evening coat", "Scarf"}));
    EXPECT_EQ(Factors(), std::vector<std::string>{"0"}) << "the parts' effects, summed";
}

/// A set of all three costumes, of which the player owns the coat already. The server answers
/// for the pieces that it sold: here the scarf alone. Only what it names becomes the player's.
TEST_F(CostumePurchase, AClassicSetCostsAndOwnsOnlyThePiecesNotOwnedBefore) {
    // A classic title's costumes, all on sale, each owned once its key is.
    const auto tables = std::make_shared<test::StoryTables>();
    tables->locked = [](const std::string&) { return true; };
    tables->costumeGroup = [](const std::string&) { return true; };
    tables->row = std::make_shared<records::CharacterServerTable>();
    core::InstallPort<core::StoryTablesPort>(tables);
    test::ScriptedServer server;
    Constants::ServerUrl::SERVER_BASE_URL = server.Url();
    Store().sessionID = "a-session";
    Store().OpenTitle(Make<records::TitleData>(R"({"seq_title": 1, "title_old_type": "OLD"})"));
    Store().seqTitle = 1;
    Store().Closet().SetDressSetData(5101, Make<records::DressSetData>(
                                               R"({"set_group": 5101, "set": "Night out",
                                                   "dress_data": [11, 12, 13]})"));
    auto& user = *Store().userData();
    // Ownership is recorded under the costume's skin name, not its tid; "Dress_Coat" is the skin
    // of costume 11.
    user.AddObtainCostumeSetKey("Dress_Coat");
    server.Answer("usergame/dress_buy", R"({"new_item_list": [
        {"seq_title": 1, "dress_tid": 12, "equip_character_idx": 1}]})");
    server.Answer("usergame/side_chapter_info", R"({"side_chapter": []})");
    // Enough for the 60 gems due, so the purchase goes ahead instead of opening the guide to the
    // shop.
    test::HoldGems(1000);

    mPopup->Init(
        Make<records::DressRoomData>(R"({"tid": 21, "id": 5101, "table_type": 2, "title_id": 1})"),
        false);
    mPopup->GetObject().SetActive(true);
    RunFor(0.2f);
    // 40 + 20 = 60; the owned coat's 300 are left out.
    EXPECT_EQ(mPopup->price(), 60) << "the scarf and the gloves";
    std::vector<bool> had;
    for (const auto& row : FindObject("Parts")->Children()) {
        if (row->IsActiveSelf())
            had.push_back(
                row->Find("pnHave")->GetComponentInChildren<Toggle>(Inactive::Include)->IsOn());
    }
    EXPECT_EQ(had, (std::vector<bool>{true, false, false}));

    mPopup->OnClick_Buy();
    RunUntil(
        [&] {
            // The answer arrives over a real transfer, so each pass waits briefly for it before
            // looking at the popup. The popup switching itself off is taken as the end of the
            // purchase.
            mWorld->Get<Http>().WaitForTransfers(std::chrono::milliseconds(10));
            return !mPopup->GetObject().IsActiveSelf();
        },
        10);
    // The whole set is bought with one request, not one per piece.
    EXPECT_EQ(server.Sent("usergame/dress_buy").size(), 1U);
    EXPECT_TRUE(user.HasObtainCostumeSetKey("Dress_Scarf"));
    EXPECT_FALSE(user.HasObtainCostumeSetKey("Dress_Gloves")) << "not named by the answer";
}

/// The claim with the all-in-one pass buys without showing the popup.
TEST(CostumeClaim, IsAskedForWithoutThePopupShowing) {
    // Without the fixture, the driver brings up the game and its server, and records go in through
    // the global CacheDataManager.
    drive::Driver game;
    test::ReachQuietLobby(game);
    core::PopupSlots slots;
    const auto popup = slots.Provide<PopupPurchaseDress>(FindObject("Scene_Main"));
    // The premise of the test: the popup starts hidden, and nothing below switches it on.
    ASSERT_FALSE(popup->GetObject().IsActive());
    CacheDataManager::Instance().Closet().SetDressItemData(
        9901, records::FromText<records::Ptr<records::DressItemData>>(
                  R"({"tid": 9901, "seq_character": 1, "dress": "Apron", "price": 30})"));

    popup->Init(records::FromText<records::Ptr<records::DressRoomData>>(
                    R"({"tid": 9901, "id": 9901, "table_type": 1})"),
                false);
    // Takes no entry of its own and works on the one given to Init, which therefore has to come
    // first.
    popup->PurchaseWithCurrentRoomData(true);
    // The test is done once the server has counted the request; what the answer changes is not
    // checked here.
    game.WaitUntil([&] { return game.Server().RequestCount("usergame/dress_buy") == 1; },
                   "the claim", 5);
}

}  // namespace
}  // namespace quillmere::popups
