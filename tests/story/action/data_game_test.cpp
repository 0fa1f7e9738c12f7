/*
 * Checks the state a running story saves: its stored JSON, the edits made to it and its storage
 * for each title, and also how script texts are made ready for display. Data_Game holds the state,
 * and Data_GameStorage writes and reads it for the title that the shared store currently names.
 * The store's story type decides whether a save is written at all, so the storage tests set title
 * and type before they call it.
 */
#include "story/action/data_game.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/text/markup.h"
#include "story/action/characters/data_character.h"
#include "story/action/data_game_storage.h"
#include "story/action/game_utility.h"
#include "support/services/store_test.h"

namespace quillmere::action {
namespace {

using DataGameTest = test::StoreTest;

TEST_F(DataGameTest, KeepsItsStoredForm) {
    Data_Game data;
    data.AddCharacter(7, "7[,][,]0");
    // The whole text is compared, so renaming or reordering a field shows up here. The two
    // dictionaries are stored as JSON text inside a string, hence the escaped quotes.
    EXPECT_EQ(
        data.ToJson(),
        R"({"mNode":"","mRecentNode":"","Bgm":"-1","IsEnd":false,"CurrentIdx":0,"CameraType":999,)"
        R"("SpacePosition":2,"CharacterPosition":{"x":0.0,"y":0.0,"z":0.0},"CharacterCameraInfo":"",)"
        R"("BackgroundIdx":-1,"BackgroundCameraType":0,)"
        R"("BoxInCharacterInfo":"{\"keys\":[7],\"values\":[\"7[,][,]0\"]}","IllustInfo":"",)"
        R"("MinicutInfo":"","DialogTextBoxInfo":"",)"
        R"("PhoneProfilesInfo":"{\"keys\":[],\"values\":[]}","ProfileInfo":"","ExpandImageInfo":"",)"
        R"("MessengerInfo":""})");
}

TEST_F(DataGameTest, ReadsBackInOrderAndDropsHalfPairs) {
    Data_Game data;
    data.SetNode("docks");
    data.CameraType = CameraType::CharacterCut;
    data.CharacterPosition = {1.5f, -2, -10};
    // The larger id goes in first, so the order of entry differs from the order by number.
    data.AddCharacter(102, "102[,]face_2[,]1");
    data.AddCharacter(101, "101[,][,]0");
    data.EditPhoneProfile(3, Data_PhoneProfile{3, "바쁨", "face", "sky"});
    EXPECT_EQ(Data_Game::FromJson(data.ToJson()), data);

    // Two keys meet one value here: key 1 keeps its a, and key 2 is dropped.
    const auto uneven =
        Data_Game::FromJson(R"({"BoxInCharacterInfo":"{\"keys\":[1,2],\"values\":[\"a\"]}"})");
    EXPECT_THAT(uneven.BoxInCharacter.Keys(), testing::ElementsAre(1));
}

TEST_F(DataGameTest, ALineIndexDoesNotOutliveItsNode) {
    // Entering the same node again keeps index 9; only a different node sets it to 0 and remembers
    // the one before.
    Data_Game data{.mNode = "docks", .CurrentIdx = 9};
    data.SetNode("docks");
    EXPECT_EQ(data.CurrentIdx, 9);
    data.SetNode("tower");
    EXPECT_EQ(data.CurrentIdx, 0);
    EXPECT_EQ(data.mRecentNode, "docks");
}

TEST_F(DataGameTest, FoldsExpressionsIntoAnEntry) {
    // An entry holds the id, the expressions joined by percent marks, and the position. A new
    // face_5 replaces face_12 but leaves the 10 beside it. A change with no cheek takes cheek_1
    // away and leaves its place blank before etc_2. An entry without the further fields, or a
    // change for another id, alters nothing.
    const struct {
        const char *stored, *change, *expected;
    } cases[] = {
        {"3[,]10[%]face_12[,]0", "3[,]face_5[,][,]", "3[,]10[%]face_5[,]0"},
        {"3[,]10[,]0", "3[,]face_5[,][,]", "3[,]10[%]face_5[,]0"},
        {"3[,][,]0", "3[,]face_5[,]cheek_1", "3[,]face_5[%]cheek_1[,]0"},
        {"3[,]cheek_1[%]etc_2[,]0", "3[,][,]", "3[,][%]etc_2[,]0"},
        {"3", "3[,]face_5[,][,]", "3"},
        {"3[,][,]0", "4[,]face_5[,][,]", "3[,][,]0"},
    };
    for (const auto& [stored, change, expected] : cases) {
        Data_Game data;
        data.AddCharacter(3, stored);
        data.EditFaceInfoToSA3(change);
        EXPECT_EQ(data.BoxInCharacter.at(3), expected) << stored << " with " << change;
    }
}

TEST_F(DataGameTest, OnlyMainStoriesAreSavedAndAResetReachesEveryTitle) {
    const Data_Game docks{.mNode = "docks"};
    Store().SetTitleData(140, std::make_shared<records::TitleData>());
    for (const int title : {5, 140}) {
        Store().seqTitle = title;
        Data_GameStorage::SaveData(&docks);
    }

    // For a side story nothing is written, so even a null pointer is accepted and the earlier save
    // still loads.
    Store().storyType = static_cast<int>(Enums::StoryType::SIDE);
    Data_GameStorage::SaveData(nullptr);
    EXPECT_EQ(Data_GameStorage::LoadData(), docks);

    // Title 140 is current here, yet title 5 must be cleared as well. A reset title loads as a
    // fresh Data_Game, not as an empty optional.
    Data_GameStorage::ResetSaveData();
    for (const int title : {5, 140}) {
        Store().seqTitle = title;
        EXPECT_EQ(Data_GameStorage::LoadData(), Data_Game()) << title;
    }
}

TEST_F(DataGameTest, ADamagedSaveReadsAsNone) {
    // The texts are a broken-off object, an array in place of an object, a string where a number
    // belongs and a dictionary without keys or values.
    for (const char* text :
         {"{\"mNode\":", "[]", R"({"CurrentIdx":"x"})", R"({"BoxInCharacterInfo":"{}"})"}) {
        core::SecurityPlayerPrefs::SetString("SAVE_FILE_0", text);
        EXPECT_EQ(Data_GameStorage::LoadData(), std::nullopt) << text;
        EXPECT_TRUE(TookError("damaged"));
    }
}

TEST_F(DataGameTest, ScriptTextsGetNamesEntitiesAndParticles) {
    Data_Character::Instance().mNameDic = {{"@SUR1", 1}, {"@NAME1", 1}, {"@NAME2", 2}};
    const auto hero = std::make_shared<records::UserTitleCharacterData>();
    hero->id = 1;
    hero->lastName.Set("한");
    hero->firstName.Set("여름");
    User().SetUserTitleCharacterData(hero);

    // Entities are undone only once, so an escaped ampersand followed by lt; stays an entity.
    // Tokens match whole: @NAME12 is not @NAME1 with a 2 behind it. @NAME2 is known but has no
    // player's record and becomes empty. The particle follows the name's last sound, a consonant
    // here.
    const std::pair<const char*, const char*> cases[] = {
        {"-2", ""},
        {"@SUR1@NAME1(이)가 왔다", "한여름이 왔다"},
        {"@NAME12, @NAME2.", "@NAME12, ."},
        {"&amp;lt; &quot;a&apos;\\nb", "&lt; \"a'\nb"},
    };
    for (const auto& [written, shown] : cases)
        EXPECT_EQ(GameUtility::ReplaceString(written), shown);

    // A name is the player's text: neither a token nor an entity in it is undone.
    hero->lastName.Set("@NAME1");
    hero->firstName.Set("&amp;{0}%s");
    EXPECT_EQ(GameUtility::ReplaceString("@SUR1 @NAME1"), "@NAME1 &amp;{0}%s");
    // Nor its markup, in a line that has markup of its own.
    hero->firstName.Set("<b>여름</b>");
    // The line's entities turn into real italic tags, which StripMarkup takes out, while the bold
    // tags in the name must come through as plain letters.
    EXPECT_EQ(engine::StripMarkup(GameUtility::ReplaceString("&lt;i&gt;@NAME1&lt;/i&gt;")),
              "<b>여름</b>");
}

}  // namespace
}  // namespace quillmere::action
