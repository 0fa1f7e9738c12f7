/*
 * Checks what dress items, sets and closet entries cost, who owns them and what is worn. The
 * fixture opens a title of the new format and parses two items and one set; an entry finds its
 * items in the closet and asks the player's data about each. Which source decides ownership
 * depends on the open title: a classic one uses the story tables and obtained keys, while a new
 * one, or none at all, uses the player's title items. Tests that need a port install a fake before
 * asking anything that reads it.
 */
#include "core/ports/action_characters_port.h"
#include "core/ports/ports.h"
#include "records/user/character_server_table.h"
#include "session/closet_state.h"
#include "support/services/store_test.h"
#include "support/services/story_tables.h"

namespace quillmere::records {
namespace {

using testing::ElementsAre;
using testing::Pair;

class DressDataTest : public test::StoreTest {
protected:
    DressDataTest() {
        // Without this flag the title would count as classic, and the items stored by Own would
        // not decide ownership.
        Store().OpenTitle(Make<TitleData>(R"({"title_old_type": "NEW"})"));
        // Item 1 lists the decrease of factor 9 before item 2 raises it, and factor 9 before
        // factor 4. The totals test relies on both orders.
        Parse("DRESS_ITEM.json", R"([
            {"tid": 1, "seq_character": 7, "slot_index": 1, "skin": "hair_01", "price": 749, "effect_group": [
                {"seq_factor": 9, "effect_type": 2, "effect_value": 5},
                {"seq_factor": 4, "effect_type": 1, "effect_value": 3}]},
            {"tid": 2, "seq_character": 7, "slot_index": 2, "skin": "coat_01", "price": 250, "effect_group": [
                {"seq_factor": 9, "effect_type": 1, "effect_value": 2},
                {"seq_factor": 4, "effect_type": 1, "effect_value": 2}]}])");
        Parse("DRESS_SET.json", R"([{"set_group": 10, "set": "Gala", "dress_data": [1, 2]}])");
    }

    // Ownership hangs on the key alone, so an empty record is enough.
    static void Own(std::int64_t tid) {
        User().SetUserTitleItemData(tid, std::make_shared<UserTitleItemData>());
    }

    // This initializer runs before the constructor body, when neither the title nor the tables are
    // in place. The entry therefore has to find its set and items when it is asked, not when it is
    // built.
    Ptr<DressRoomData> mSet =
        Make<DressRoomData>(R"({"table_type": 2, "id": 10, "acquisition_type": 2, "sale": 15})");
};

TEST_F(DressDataTest, ASetCostsWhatIsNotOwnedYet) {
    EXPECT_EQ(mSet->productName(), "Gala");
    // Both items cost 999 together; 15 percent off leaves 849.15, which becomes 849.
    EXPECT_EQ(mSet->finalPrice(), 849);
    Own(1);
    // Item 1 drops out of the sum once it is owned, leaving the 250 of item 2.
    EXPECT_EQ(mSet->rawPrice(), 250);
    EXPECT_TRUE(mSet->isPurchasable());
    Own(2);
    EXPECT_TRUE(mSet->isOwn());
    EXPECT_FALSE(mSet->isPurchasable());

    // Owning every piece is not wearing it: the character's slots have to hold both items.
    EXPECT_FALSE(mSet->isEquipped());
    User().SetUserTitleCharacterData(
        Make<UserTitleCharacterData>(R"({"seq_character": 7, "slot_1": 1, "slot_2": 2})"));
    EXPECT_TRUE(mSet->isEquipped());
}

TEST_F(DressDataTest, AMissingItemIsLoggedAndLeftOut) {
    // The closet hands out the stored set itself, so the pushed id reaches the entry, which reads
    // the same set.
    Store().Closet().GetDressSetData(10)->dress_data.push_back(3);
    EXPECT_EQ(mSet->items().size(), 2U);
    EXPECT_TRUE(TookError("DRESS_ITEM_DATA tid(3)"));
}

TEST_F(DressDataTest, EffectsTotalWithTheirSignsEvenWhenADecreaseComesFirst) {
    std::vector<std::pair<std::int64_t, int>> totals;
    for (const auto& effect : mSet->stat()) totals.emplace_back(effect->factor, effect->rawValue());
    // Factor 4 gets 3 + 2 = 5. Factor 9 gets -5 + 2 = -3; adding bare magnitudes would give 7. The
    // totals come out ordered by factor, not by first appearance.
    EXPECT_THAT(totals, ElementsAre(Pair(4, 5), Pair(9, -3)));

    // A negative total is split again into a direction and a positive amount, so effect_value
    // alone does not tell a loss from a gain.
    const auto decrease = mSet->stat().back();
    EXPECT_EQ(decrease->effect_type(), EffectGroupData::kSubtract);
    EXPECT_EQ(decrease->effect_value(), 3);
}

TEST_F(DressDataTest, TheSellWindowIsComparedUnshiftedAndIncludesItsEnd) {
    const auto entry = Make<DressRoomData>(R"({"id": 1, "acquisition_type": 1, "promotion": "123",
        "sell_start_date": 100000, "sell_end_date": 200000})");
    Own(1);
    // The global clock runs eight hours behind UTC, while the window's numbers are taken as they
    // stand. A server time of 228800 therefore reads as 200000, the last second on sale.
    constexpr int kBehindUtc = 8 * 3600;
    Store().SetServerTimestamp(200'000 + kBehindUtc);
    EXPECT_TRUE(entry->isPurchasable());
    Store().SetServerTimestamp(200'001 + kBehindUtc);
    EXPECT_FALSE(entry->isPurchasable());
}

/// Character 7 wears item 2 when its slot is empty.
struct BaseSkins : core::ActionCharactersPort {
    bool HasCharacterBaseSkin(int character, std::int64_t item) const override {
        return character == 7 && item == 2;
    }
    std::optional<int> FindCharacterIdx(int) const override { return std::nullopt; }
};

TEST_F(DressDataTest, AnEmptySlotWearsTheCharactersBaseSkin) {
    core::InstallPort<core::ActionCharactersPort>(std::make_shared<BaseSkins>());
    Own(1);
    Own(2);
    // Items are fetched from the closet because the base skin check needs their character and slot
    // as well as their id.
    const auto item = [](std::int64_t tid) { return Store().Closet().GetDressItemData(tid); };
    EXPECT_FALSE(item(2)->isEquipped()) << "no character, nothing worn";

    User().SetUserTitleCharacterData(Make<UserTitleCharacterData>(R"({"seq_character": 7})"));
    // Item 1 is owned and its slot is empty too, but the port does not name it as a base skin.
    EXPECT_FALSE(item(1)->isEquipped());
    EXPECT_TRUE(item(2)->isEquipped());
    User().SetUserTitleCharacterData(
        Make<UserTitleCharacterData>(R"({"seq_character": 7, "slot_2": 5})"));
    EXPECT_FALSE(item(2)->isEquipped()) << "another item fills the slot";
}

TEST_F(DressDataTest, WhatMakesAnEntryPurchasable) {
    // Type 2 sells whatever is not owned yet. Type 1 needs a promotion that reads as a number, and
    // ownership does not block it. Type 3 is not for sale. None of these entries has a sell
    // window, and the missing dates do not keep them off sale.
    const struct {
        const char* entry;
        bool owned, purchasable;
    } cases[] = {
        {R"({"id": 1, "acquisition_type": 2})", false, true},
        {R"({"id": 1, "acquisition_type": 2})", true, false},
        {R"({"id": 1, "acquisition_type": 1, "promotion": "123"})", true, true},
        {R"({"id": 1, "acquisition_type": 1, "promotion": ""})", false, false},
        {R"({"id": 1, "acquisition_type": 1, "promotion": "x9"})", false, false},
        {R"({"id": 1, "acquisition_type": 3})", false, false},
    };
    for (const auto& [json, owned, purchasable] : cases) {
        // Rows share one player, so an item owned in an earlier row would carry over without this.
        User().ClearUserTitleItemData();
        if (owned) Own(1);
        EXPECT_EQ(Make<DressRoomData>(json)->isPurchasable(), purchasable) << json << owned;
    }
}

TEST_F(DressDataTest, ANegativeEffectTurnsItsDirection) {
    // Type 1 with -5 acts as a subtraction of 5, so Evaluate takes 10 down to 5.
    const auto effect =
        Make<EffectGroupData>(R"({"seq_factor": 7, "effect_type": 1, "effect_value": -5})");
    EXPECT_EQ(effect->effect_type(), EffectGroupData::kSubtract);
    EXPECT_EQ(effect->effect_value(), 5);
    EXPECT_EQ(effect->rawValue(), -5);
    EXPECT_EQ(effect->Evaluate(10), 5);
    const auto other =
        Make<EffectGroupData>(R"({"seq_factor": 8, "effect_type": 1, "effect_value": 3})");
    EXPECT_EQ(*effect + *other, 0) << "different factors do not add";
}

/// One character whose skins are all on sale, except those named "gift"; "gown" has a costume
/// group, every hair is base hair 12 and every body base body 3.
std::shared_ptr<test::StoryTables> FakeTables() {
    auto tables = std::make_shared<test::StoryTables>();
    // A key that is not locked counts as owned without being obtained, which is what makes "gift"
    // free.
    tables->locked = [](const std::string& key) { return key != "gift"; };
    tables->costumeGroup = [](const std::string& key) { return key == "gown"; };
    tables->row = std::make_shared<CharacterServerTable>();
    tables->baseHair = 12;
    tables->baseBody = 3;
    return tables;
}

TEST_F(DressDataTest, AClassicTitleDecidesByItsStoryTables) {
    // An empty record is of the old format, so this replaces the fixture's new title with a
    // classic one.
    Store().OpenTitle(Make<TitleData>("{}"));
    const auto tables = FakeTables();
    core::InstallPort<core::StoryTablesPort>(tables);
    // The row is shared with the installed port, so edits to it take effect without installing the
    // port again.
    tables->row->Base_dress = "0,0,4,0,0,0,0,12";
    tables->row->Current_dress = "coat";
    User().AddObtainCostumeSetKey("coat");

    // Only "gift" is unlocked and only "coat" was obtained. Hair_1 and Body_1 are owned because
    // they cost nothing and have no costume group; "gown" also costs nothing, but its group keeps
    // it unowned. "coat" is worn as the current dress, and Hair_1 because base hair 12 stands last
    // in Base_dress. Base body 3 appears nowhere in that list.
    const struct {
        const char* skin;
        int price;
        bool owned, worn;
    } cases[] = {
        {"gift", 10, true, false}, {"gown", 0, false, false}, {"cape", 10, false, false},
        {"coat", 10, true, true},  {"Hair_1", 0, true, true}, {"Body_1", 0, true, false},
    };
    for (const auto& [skin, price, owned, worn] : cases) {
        const DressItemData item{.skin = skin, .price = price};
        EXPECT_EQ(item.isOwn(), owned) << skin;
        EXPECT_EQ(item.isEquipped(), worn) << skin;
    }

    // A list too short to reach the hair's place means not worn; it must not be read past its end.
    tables->row->Base_dress = "0,0";
    EXPECT_FALSE(DressItemData{.skin = "Hair_1"}.isEquipped());
}

TEST_F(DressDataTest, AClassicSetCostsOnlyThePiecesThatItsKeysDoNotOwnYet) {
    Store().OpenTitle(Make<TitleData>("{}"));
    core::InstallPort<core::StoryTablesPort>(FakeTables());
    User().AddObtainCostumeSetKey("coat_01");
    EXPECT_EQ(mSet->rawPrice(), 749) << "the coat is owned, as a classic title owns it";
    // 15 percent off 749 leaves 636.65, cut to 636.
    EXPECT_EQ(mSet->finalPrice(), 636);
    User().AddObtainCostumeSetKey("hair_01");
    EXPECT_TRUE(mSet->isOwn());
    EXPECT_EQ(mSet->rawPrice(), 0);
}

TEST_F(DressDataTest, WithNoTitleOpenOnlyThePlayersTitleItemsAreOwned) {
    Store().LeaveTitle();
    core::InstallPort<core::StoryTablesPort>(FakeTables());
    const DressItemData gift{.tid = 5, .skin = "gift"};
    EXPECT_FALSE(gift.isOwn()) << "the story tables of no title free it";
    Own(5);
    EXPECT_TRUE(gift.isOwn());
}

}  // namespace
}  // namespace quillmere::records
