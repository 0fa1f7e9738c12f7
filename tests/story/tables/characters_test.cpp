/*
 * Loads a small character table from a bundle, merges it with server rows in a singleton manager
 * and checks the looks, names and errors that come out. A look is a list of ten numbers, one per
 * part. The order is fixed: enter the title, add the table, read it from the bundle, then merge
 * the server rows.
 */
#include "story/tables/characters/character_table_manager.h"
#include "support/services/title_tables_test.h"

namespace quillmere::tables {
namespace {

// The characters stand in the order 2, 1, 3 to show that the merged list does not follow the
// table. A costume entry holds its look first and its key second, split by @, and entries are
// split by slashes.
constexpr char kTable[] = R"(
<CharacterTable idx="2" sur="@SUR" name="@NAME_B"
    costumeGroupInfo="0,0,0,0,0,-1,-1,0,-1,-1@plain@0@Plain"
    acc1Pos="0,0" acc1FileName="pin/ribbon"
    bodyPos="10,-2.5" bodyFileName="body_01_a_base/body_01_a_swim/body_02_b_base"
    facePos="0,0" faceFileName="face_01_a_base/face_01_a_swim/face_01_b_x_base/face_01_a_x_swim"
    acc2Pos="0,0" acc2FileName="acc2_01_a_base/acc2_01_a_swim"
    hair1Pos="0,0" hair1FileName="hair1_01_a_base/hair1_01_a_swim"/>
<CharacterTable idx="1" sur="Kim" name="Mina"
    costumeGroupInfo="0,0,0,0,0,-1,-1,0,-1,-1@daily@0@Daily/0,0,5,0,0,-1,-1,0,-1,-1@gown@3@Gown/0,0,0,0,0,-1,-1,4,-1,-1@hat@1@Hat"
    baseHairGroupInfo="1,-2,-2,-2,-2,-2,-2,1,-2,-2@Hair_1"
    baseBodyGroupInfo="-2,-2,1,-2,-2,-2,-2,-2,-2,-2@Body_1"/>
<CharacterTable idx="3"/>)";

class Characters : public test::TitleTablesTest {
protected:
    static CharacterTableManager& Manager() { return CharacterTableManager::Instance(); }

    static CharacterTableManager::ServerRow Row(int idx, std::string base, std::string dress) {
        auto row = std::make_shared<records::CharacterServerTable>();
        row->Seq_character = idx;
        row->Base_dress = std::move(base);
        row->Current_dress = std::move(dress);
        return row;
    }

    // A failed ASSERT here leaves just this helper, and the calling test runs on.
    void Load(CharacterTableManager::ServerRows rows = {}, const char* table = kTable) {
        EnterTitle(1);
        AddTable("UlvoStoryCharacter", table);
        ASSERT_TRUE(Manager().InitializeFromAssetBundle());
        Manager().Initialize(std::move(rows));
    }
};

TEST_F(Characters, ACostumeKeepsThePlayersLookWhereItRepeatsTheDefault) {
    Load({Row(1, "1,0,1,0,0,-1,-1,1,-1,-1", "daily")});
    // These are the positions where the player's base look differs from the default costume
    // "daily".
    EXPECT_EQ(Manager().GetBaseDressInfo(1).value().baseSet, (std::vector{0, 2, 7}));
    EXPECT_EQ(Manager().GetCurrentCostumeInfo(1), "1,0,1,0,0,-1,-1,1,-1,-1");
    EXPECT_TRUE(Manager().EquipItemKey("gown"));
    // The gown differs from the default only at position 2, so its 5 is used there and the
    // player's own 1 stays at positions 0 and 7.
    EXPECT_EQ(Manager().GetCurrentCostumeInfo(1), "1,0,5,0,0,-1,-1,1,-1,-1");
    EXPECT_TRUE(Manager().EquipItemKey("hat"));
    EXPECT_FALSE(Manager().EquipItemKey("cape"));
    // -2 leaves a position as it is, and so does a list that ends early, so the request changes
    // just position 3. With the hat on, position 7 is its 4, and position 0 is 0 and not the
    // player's 1.
    EXPECT_EQ(Manager().GetCostumeInfo(1, "-2,-2,-2,2"), "0,0,1,2,0,-1,-1,4,-1,-1");
    EXPECT_EQ(Manager().GetCurrentCostumeInfo(9), "-2");
    EXPECT_EQ(Manager().GetCostumeSaleCharacterList(), std::vector{1});
}

TEST_F(Characters, AVariantTagSwitchesThePartsThatHaveOne) {
    Load();
    EXPECT_EQ(Manager().GetCharacterInfo(2)->GetPartInfo(kBody, 1)->position,
              engine::Vec2(10, -2.5));
    EXPECT_EQ(Manager().GetCostumeInfo(2, "-2/swim"), "0,0,1,0,0,-1,-1,1,-1,-1");
    // An unknown part goes, a plain one stays, a body with variants gives way, and the face follows
    // it.
    EXPECT_EQ(Manager().GetCostumeInfo(2, "7,1,2,2/swim"), "-1,1,1,3,0,-1,-1,1,-1,-1");
}

TEST_F(Characters, OddServerDataStillResolves) {
    // The costume key "lost" is unknown, so the base look stands alone, filled up to ten numbers
    // with -2. An empty base falls back to the default costume.
    Load({Row(1, "1,0,1", "lost"), Row(2, "", "lost")});
    EXPECT_EQ(Manager().GetCurrentCostumeInfo(1), "1,0,1,-2,-2,-2,-2,-2,-2,-2");
    EXPECT_EQ(Manager().GetCurrentCostumeInfo(2), "0,0,0,0,0,-1,-1,0,-1,-1");
    EXPECT_EQ(Manager().GetCostumeInfo(3, "-2/swim"), "-2,-2,-2,-2,-2,-2,-2,-2,-2,-2");
}

TEST_F(Characters, ServerRowsAreMergedOnceForATitle) {
    const auto hero = Row(3, "", "");
    hero->IsHero = true;
    // Of two server rows for one character the first is kept, and a second Initialize for the same
    // title changes nothing. Character 1 has no server row and gets one from the table, with its
    // name and the key "daily".
    Load({hero, Row(3, "", "second")});
    Manager().Initialize({Row(1, "", "late")});

    const auto& rows = Manager().CharacterServerTableList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->FirstName.Get(), "Mina");
    EXPECT_EQ(rows[0]->Current_dress, "daily");
    EXPECT_EQ(rows[2], hero);
    // The plain tokens belong to the hero, 3, even though the table gives "@SUR" as the surname of
    // character 2. "@NAME_B" is that character's own.
    EXPECT_EQ(Manager().NameDic(), (engine::OrderedMap<std::string, int>{
                                       {"@SUR", 3}, {"@NAME", 3}, {"@NICK", 3}, {"@NAME_B", 2}}));
}

TEST_F(Characters, WithoutAHeroThePlainTokensStandForNobody) {
    Load({}, "<CharacterTable idx='2' sur='@SUR'/>");
    EXPECT_TRUE(Manager().NameDic().empty());
}

TEST_F(Characters, AFailedLoadIsTriedAgain) {
    EnterTitle(1);
    EXPECT_FALSE(Manager().InitializeFromAssetBundle());
    // Merging after a failed read must not mark the title as done, or the Load below could not
    // succeed.
    Manager().Initialize({});
    EXPECT_FALSE(Manager().InitializeFromAssetBundle());
    EXPECT_TRUE(TookError("Character Local Table"));
    Load();
    EXPECT_TRUE(Manager().GetHeroServerTable());
}

TEST_F(Characters, TableFaultsAreLoggedAndPassedOver) {
    Load({},
         R"(<CharacterTable idx="1" name="first" baseBodyGroupInfo="0,0,4@a/0,0,5@a/0,0,x@b/0@c"/>
        <CharacterTable idx="1" name="second"/>
        <CharacterTable idx="2" baseHairGroupInfo="keyless"/><CharacterTable idx="3"/>)");
    const auto first = Manager().GetCharacterInfo(1);
    // The second "a" is dropped and the first keeps its 4, the unreadable x counts as 0, and "c"
    // is left out because its list is too short.
    EXPECT_EQ(first->BaseBodies(), (CharacterTable::Looks{{"a", 4}, {"b", 0}}));
    EXPECT_FALSE(Manager().GetCharacterInfo(3));
    for (const char* error : {"중복된", "잘못된", "too few", "이미 추가된 키 - 1", "no key"}) {
        EXPECT_TRUE(TookError(error)) << error;
    }

    session::CacheDataManager::Instance().SetLanguage(engine::SystemLanguage::English);
    // Without a surname the English form still has the separating space, while the Korean form
    // joins the names without one.
    EXPECT_EQ(first->GetCharacterFullName(), " first");
    session::CacheDataManager::Instance().SetLanguage(engine::SystemLanguage::Korean);
    EXPECT_EQ(first->GetCharacterFullName(), "first");
}

}  // namespace
}  // namespace quillmere::tables
