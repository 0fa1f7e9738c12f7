/*
 * Drives the collection screen over a small home and reads the outcome back from its object tree:
 * which parts are active and what their labels say. The fixture fills the store with three items
 * and mounts the home, a test sets the ids held, and Open builds the view that the lookup helpers
 * then search. After a change to the ids held, the tests call CollectionBuyCheck to bring the open
 * view up to date. The last test needs no screen and checks the percent and effect texts as plain
 * functions.
 */
#include "titlehome/collection/scene_collection.h"

#include "core/scene/bc_scene_manager.h"
#include "core/scene/popup_manager.h"
#include "engine/anim/animation.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"

namespace quillmere::titlehome {
namespace {

using namespace engine;

/// A collection of three: a lantern held and bought (tid 1, it takes 2 from a factor), a shell
/// held from the start that leads to a side chapter (tid 2), and a letter found elsewhere
/// (tid 3), over a title home.
class CollectionTest : public test::StoreTest {
protected:
    // The order matters: Open looks the home up by name, so it has to be pushed and given time
    // first, and Hold writes through the user data and its title info, so both must exist before
    // it runs.
    CollectionTest() {
        UsePackedAssets();
        Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        AddAsset("scenes/Home.xml",
                 R"(<Object include="kit/screen"><BCScene isEndSceneLock="true"/></Object>)");
        core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_PUSH, "Home");
        RunFor(2);
        Store().SetUserData(std::make_shared<records::UserData>());
        User().userTitleInfoNewData = std::make_shared<records::UserTitleInfoNewData>();
        Hold({1});
        // Tests index this list from 0 while tids start at 1, so collectionData[0] is the Lantern
        // and collectionData[2] the Letter.
        Store().collectionData = MakeList<records::CollectionData>(R"([
          {"tid": 1, "acquisition_type": 2, "price": 30, "thumnail_x": 100, "thumnail_y": 200,
           "collection_title": "Lantern",
           "effect_group": [{"seq_factor": 1001, "effect_type": 2, "effect_value": 2}]},
          {"tid": 2, "acquisition_type": 0, "seq_chapter": 101, "collection_title": "Shell"},
          {"tid": 3, "acquisition_type": 1, "price": 50, "collection_title": "Letter",
           "collection_tip": "Found in a side story"}])");
    }

    // Replaces the whole list of ids, so a test that adds an item has to name the earlier ones
    // again.
    static void Hold(std::vector<std::int64_t> ids) {
        User().userTitleInfoNewData->collection_item_list = std::move(ids);
    }
    // Has to run before At, Shown or TextAt, which all search the view kept here.
    Ref<SceneCollection> Open() {
        mView = mSlots.Provide<SceneCollection>(FindObject("Home"));
        mView->SetActive(true);
        RunFor(0.5f);
        return mView;
    }
    /// By a path that starts with a name anywhere in the view.
    Ref<Object> At(std::string_view path) const {
        // "Row_1/Effect/Value" looks for Row_1 at any depth, then follows Effect/Value down from
        // it. Without a slash the whole path is the name.
        const auto slash = path.find('/');
        const Ref<Object> first = mView->GetObject().FindDeep(path.substr(0, slash));
        if (!first || slash == std::string_view::npos) return first;
        return first->Find(path.substr(slash + 1));
    }
    // Looks at the object's own flag, not at its parents, and a path that finds nothing counts as
    // not shown.
    bool Shown(std::string_view path) const {
        const Ref<Object> found = At(path);
        return found && found->IsActiveSelf();
    }
    // The path must exist, since a missing object is not checked for. Inactive labels are read
    // too, so a text alone does not prove that it is visible.
    std::string TextAt(std::string_view path) const {
        return At(path)->GetComponentInChildren<Text>(Inactive::Include)->GetText();
    }

    core::PopupSlots mSlots;
    Ref<SceneCollection> mView;
};

TEST_F(CollectionTest, TheBoardShowsWhatIsHeldAndTheListEachItemsState) {
    Open();
    // The number sits between markup tags; searching with the brackets keeps 33 from matching
    // inside a longer number.
    EXPECT_NE(TextAt("Percent/Value").find(">33<"), std::string::npos) << "one held of three";

    EXPECT_TRUE(Shown("Item_1"));
    EXPECT_FALSE(Shown("Item_2")) << "held from the start, but not among the ids held";
    EXPECT_FALSE(Shown("Item_3"));
    // The record counts thumnail_y downwards, so 200 becomes -200 on the canvas.
    EXPECT_EQ(At("Item_1")->GetTransform().AnchoredPosition(), Vec2(100, -200));

    const std::string held = ui::TextTranslator::Translate("{Text_mes_41}");
    // Board and list judge differently: the Shell reads as held here by its acquisition_type 0,
    // though it is missing from the board. The Letter has a price of 50 but still gets the info
    // button.
    const struct {
        const char* row;
        bool buy, info, chapter;
        std::string result;
    } rows[] = {
        {"Row_1", false, false, false, held},
        {"Row_2", false, false, true, held},
        {"Row_3", false, true, false, ui::TextTranslator::Translate("{Text_collection_info}")},
    };
    for (const auto& row : rows) {
        const std::string at = row.row;
        EXPECT_EQ(Shown(at + "/btn_Buy"), row.buy) << row.row;
        EXPECT_EQ(Shown(at + "/btn_Info"), row.info) << row.row;
        EXPECT_EQ(Shown(at + "/btn_Chapter"), row.chapter) << row.row;
        EXPECT_EQ(TextAt(at + "/Result"), row.result) << row.row;
    }
    EXPECT_EQ(TextAt("Row_1/Effect/Value"), "-2") << "an effect that takes away shows its sign";
    EXPECT_FALSE(Shown("Row_2/Effect"));

    Hold({});
    // No item has tid 0, so this refreshes the board, the rows and the percent without naming a
    // purchase.
    mView->CollectionBuyCheck(0);
    EXPECT_TRUE(Shown("Row_1/btn_Buy")) << "for sale once no longer held";
    EXPECT_FALSE(Shown("Item_1"));
    EXPECT_NE(TextAt("Percent/Value").find(">0<"), std::string::npos);

    mView->OnClick();
    RunFor(0.2f);
    EXPECT_FALSE(mView->GetObject().IsActiveSelf()) << "over a home, the back button closes it";
}

TEST_F(CollectionTest, OnlyTheItemBoughtPlaysItsArrival) {
    Hold({1});
    Open();
    // The new id must be among those held before the check runs, just as it would be after a
    // purchase.
    Hold({1, 3});
    mView->CollectionBuyCheck(3);
    const auto arriving = [&](std::string_view item) {
        const auto animation = At(item)->GetComponent<Animation>();
        return animation && animation->IsPlaying("CollectionAni_Start");
    };
    EXPECT_TRUE(arriving("Item_3"));
    // Item 1 is on the board as well, which shows that the animation follows the tid passed in and
    // not mere possession.
    EXPECT_FALSE(arriving("Item_1"));
    EXPECT_FALSE(arriving("Item_2"));
    EXPECT_NE(TextAt("Percent/Value").find(">66<"), std::string::npos);
}

TEST_F(CollectionTest, AnItemNotYetReleasedIsHiddenButCounts) {
    // The item stays in both counts: one held of three is 33. Left out of both it would give 0 of
    // 2, and left out of the total alone 1 of 2, or 50.
    Store().collectionData[0]->release_date2 = "2999-01-01 00:00:00";
    Store().collectionData[0]->release_date = "2999-01-01 00:00:00";
    Open();
    EXPECT_FALSE(Shown("Item_1"));
    EXPECT_FALSE(Shown("Row_1"));
    EXPECT_NE(TextAt("Percent/Value").find(">33<"), std::string::npos);
}

TEST_F(CollectionTest, TheBuyPopupOffersOnlyWhatIsForSale) {
    Hold({});
    const auto view = Open();
    view->OnClick_Buy(Store().collectionData[2], false);
    RunFor(0.2f);
    EXPECT_FALSE(Shown("Buy/Sheet/Buttons/btnBuy"));
    EXPECT_FALSE(Shown("Buy/Sheet/PriceBox"));
    EXPECT_EQ(TextAt("Buy/Sheet/Buttons/btnClose/Label"), ui::TextTranslator::Translate("{ok}"));
    EXPECT_EQ(TextAt("Buy/Sheet/Tip"), "Found in a side story");

    test::HoldGems(45);
    // Opens the same popup over what the Letter left in it, so the button and price box hidden
    // before have to come back.
    view->OnClick_Buy(Store().collectionData[0], true);
    RunFor(0.2f);
    EXPECT_TRUE(Shown("Buy/Sheet/Buttons/btnBuy"));
    EXPECT_EQ(TextAt("Buy/Sheet/PriceBox/Cost/Price"), "30");
    EXPECT_EQ(TextAt("Buy/Sheet/PriceBox/MyGems/Value"), "45") << "the gems held, beside the price";
    EXPECT_EQ(TextAt("Buy/Sheet/Effect/Value"), "-2");
    EXPECT_NE(TextAt("Buy/Sheet/Ment").find("Lantern"), std::string::npos);
}

TEST_F(CollectionTest, TheBuyPopupShowsItsPlainIconForAFactorWithoutARecord) {
    Hold({});
    const auto view = Open();
    view->OnClick_Buy(Store().collectionData[0], true);
    RunFor(0.2f);
    const auto icon = At("Buy/Sheet/Effect/Icon")->GetComponent<Image>();
    const auto plain = icon->GetSprite();
    // As another item's factor left it.
    const auto earlier = Assets::Find<Sprite>("img_date");
    ASSERT_TRUE(earlier);
    // Without a foreign picture here, the check below would pass even if the popup left the icon
    // untouched.
    icon->SetSprite(earlier);

    view->OnClick_Buy(Store().collectionData[0], true);
    RunFor(0.2f);
    EXPECT_EQ(icon->GetSprite().get(), plain.get()) << "factor 1001 has no record";
    EXPECT_EQ(icon->IsEnabled(), plain != nullptr) << "an icon without a picture is not drawn";
}

TEST_F(CollectionTest, TooFewGemsOpenTheGuideWithWhatIsMissing) {
    Hold({});
    const auto view = Open();
    test::HoldGems(12);
    view->OnClick_Buy(Store().collectionData[0], true);
    At("Buy")->GetComponent<PopCollectionBuy>()->OnClick();
    RunFor(0.5f);
    EXPECT_FALSE(Shown("Buy")) << "the buy popup closes at once";
    const Ref<Object> guide = FindObject("Popup_GuideToShop");
    ASSERT_TRUE(guide && guide->IsActive());
    const std::string amount = guide->FindDeep("Text_gem")->GetComponent<Text>()->GetText();
    EXPECT_NE(amount.find("18"), std::string::npos) << amount << ": 30 gems less the 12 held";
    // The guide names the shortage alone; the full price must not appear in its text.
    EXPECT_EQ(amount.find("30"), std::string::npos) << amount;
}

TEST(CollectionFigures, PercentAndEffects) {
    EXPECT_EQ(CollectionPercent(1, 3), 33);
    // Two thirds is cut to 66, not rounded to 67, so 100 is reached only with the full set.
    EXPECT_EQ(CollectionPercent(2, 3), 66);
    EXPECT_EQ(CollectionPercent(3, 3), 100);
    // An empty collection gives 0 instead of a division by zero.
    EXPECT_EQ(CollectionPercent(1, 0), 0);

    // Type 2 turns the sign of the value round: 2 shows as -2% and -1 as +1%. Zero takes a plus.
    const struct {
        std::int64_t type;
        int value;
        const char* shown;
    } effects[] = {{1, 3, "+3%"}, {2, 2, "-2%"}, {1, -4, "-4%"}, {2, -1, "+1%"}, {0, 0, "+0%"}};
    for (const auto& e : effects) {
        records::CollectionData item;
        item.effect_group.push_back(std::make_shared<records::CollectionData::EffectGroup>(
            records::CollectionData::EffectGroup{.effect_type = e.type, .effect_value = e.value}));
        EXPECT_EQ(CollectionEffectText(item, 100), e.shown) << e.type << " " << e.value;
    }
    EXPECT_EQ(CollectionEffectText(records::CollectionData{}, 100), "");
}

}  // namespace
}  // namespace quillmere::titlehome
