/*
 * Checks how a title's character table becomes name tokens and base dresses, and how an outfit is
 * put together from the base, the player's choice and a script line. The fixture fills title 5 and
 * loads the shared Data_Character from it before each test. The tests then question that one
 * instance, after entering another title or storing a player's record where they need a change.
 */
#include "story/action/characters/data_character.h"

#include <gmock/gmock.h>

#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/closet_state.h"
#include "support/services/title_tables_test.h"

namespace quillmere::action {
namespace {

using session::CacheDataManager;
using Names = std::vector<std::string>;

class DataCharacterTest : public test::TitleTablesTest {
protected:
    DataCharacterTest() {
        // The title is entered first because the table belongs to the current title, and loading
        // comes last because it reads what was added.
        EnterTitle(5);
        AddTable("UlvoStoryCharacter", R"(
            <SpineCharacterTable idx="1" sur="@SUR1" name="@NAME1" baseSkinInfo="101,1102"/>
            <SpineCharacterTable idx="2" sur="@SUR1" name="Bare"/>)");
        AddDress(101, 1, "hair_1");
        AddDress(102, 1, "hair_2");
        AddDress(103, 1, "hair_3");
        AddDress(501, 5, "acc_hair_1");
        AddDress(1102, 2, "body_top_1");
        EXPECT_TRUE(Characters().InitializeFromAssetBundle());
    }

    static Data_Character& Characters() { return Data_Character::Instance(); }
    static void AddDress(std::int64_t tid, int slot, std::string skin) {
        CacheDataManager::Instance().Closet().SetDressItemData(
            tid, std::make_shared<records::DressItemData>(
                     records::DressItemData{.tid = tid, .slot_index = slot, .skin = skin}));
    }
    // Keeps the order of SkinInfo, so the expected lists below also fix the order by slot: hair in
    // 1, top in 2, hair ornament in 5.
    static Names Worn(const Names& skinList) {
        Names skins;
        for (const auto& dress : Characters().GetCombineSkin(1, skinList).SkinInfo) {
            skins.push_back(dress->skin);
        }
        return skins;
    }
};

TEST_F(DataCharacterTest, KnowsTokensAndWholeBaseDressIds) {
    // Bare is no token, as it lacks the at sign, and @SUR1, which both rows carry, stays with the
    // first.
    EXPECT_EQ(Characters().mNameDic, (std::map<std::string, int>{{"@NAME1", 1}, {"@SUR1", 1}}));
    for (const int tid : {101, 1102}) EXPECT_TRUE(Characters().HasCharacterBaseSkin(1, tid));
    // The base is written as 101,1102. Both 10 and 110 occur within that text but are not whole
    // ids, and 102 is a dress outside the base.
    for (const int tid : {10, 110, 102}) EXPECT_FALSE(Characters().HasCharacterBaseSkin(1, tid));
    for (const int idx : {2, 9}) EXPECT_FALSE(Characters().GetCombineSkin(idx).UseSkin);

    EnterTitle(6);
    // Title 6 has no table. The failed load must also leave nothing of title 5 behind.
    EXPECT_FALSE(Characters().InitializeFromAssetBundle());
    EXPECT_TRUE(TookError("Data_Character Initialize Fail!"));
    EXPECT_FALSE(Characters().GetCharacterData(1));
}

TEST_F(DataCharacterTest, ALineDressesOverThePlayerWhoDressesOverTheBase) {
    const auto player = std::make_shared<records::UserTitleCharacterData>();
    player->title = 5;
    player->id = 1;
    player->SetSlotValue(1, 102);
    CacheDataManager::Instance().userData()->SetUserTitleCharacterData(player);

    // NUD drops the player's hair_2, so the base's hair_1 returns. Of two dresses for one slot the
    // later wins. A minus removes a kind even when the dress is named after it, and unknown
    // entries are ignored.
    const std::pair<Names, Names> cases[] = {
        {{}, {"hair_2", "body_top_1"}},
        {{"NUD", "501"}, {"hair_1", "body_top_1", "acc_hair_1"}},
        {{"101", "103"}, {"hair_3", "body_top_1"}},
        {{"-acc_hair", "501", "-body_top"}, {"hair_2"}},
        {{"", "999", "nonsense", "-nowhere"}, {"hair_2", "body_top_1"}}};
    for (const auto& [list, worn] : cases)
        EXPECT_EQ(Worn(list), worn) << testing::PrintToString(list);

    const auto look = Characters().GetCombineSkin(1, Names{"face_3", "acc_face_2", "etc_1"});
    EXPECT_EQ((Names{look.FaceAnim, look.CheekAnim, look.EtcAnim}), (Names{"face_3", "", "etc_1"}));
}

}  // namespace
}  // namespace quillmere::action
