/*
 * Checks the text forms in which DataManager keeps its records in the preferences, and what
 * resetting and deleting do to them. Values are written through the manager's own methods and
 * compared with the raw stored strings, often after a restart so that memory cannot supply the
 * answer. The last test joins this with the asset manager and the deletion popup, where records
 * and stored bundles must agree.
 */
#include "session/delivery/data_manager.h"

#include "core/ports/ports.h"
#include "core/ports/saved_games_port.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/base_data.h"
#include "session/delivery/popup_res_delete.h"
#include "support/services/delivery_test.h"

namespace quillmere::session {
namespace {

using core::Prefs;
using ::testing::ElementsAre;
using ::testing::Pair;
using DeliveryDataTest = test::DeliveryTest;

TEST_F(DeliveryDataTest, ReadsAndWritesTheStoredTextForms) {
    // Pairs split at commas. "stray" has no equals sign and is skipped, b keeps only the part up
    // to its second equals sign, and the first a wins over the later one.
    Prefs::SetString("map", "a=1,stray,b=2=3,a=4");
    EXPECT_THAT(DataManager::GetDictionaryLoad("map"), ElementsAre(Pair("a", "1"), Pair("b", "2")));

    DataManager::TodayPopSave("notice", false);
    DataManager::TodayPopSave("offer", true);
    // Changes only the setting at index 1; the other two read 1 without ever having been set.
    DataManager::SetSetting(1, 0);
    DataManager::SetResDeleteData(3, {"art", "sound"});
    // An empty list does not erase what is stored for the title, so "art,sound" survives this
    // call.
    DataManager::SetResDeleteData(3, {});
    Restart();
    EXPECT_EQ(Prefs::GetString("today_popup"), "notice=False,offer=True");
    EXPECT_FALSE(DataManager::TodayPopCheck("notice"));
    EXPECT_THAT(DataManager::mSetting(), ElementsAre(1, 0, 1));
    EXPECT_EQ(Prefs::GetString("DATA_KEY_RES_DELETE_3"), "art,sound");
}

TEST_F(DeliveryDataTest, ClearedSizesDoNotComeBackWithTheNextSave) {
    DataManager::SetResDeleteDataSize(1, 100);
    EXPECT_TRUE(DataManager::CachingDelete());
    // If clearing emptied only the stored text and not the map in memory, this save would write
    // the 100 of title 1 back beside "2=5".
    DataManager::SetResDeleteDataSize(2, 5);
    EXPECT_EQ(Prefs::GetString("DATA_KEY_RES_DELETE_SIZE"), "2=5");
}

TEST_F(DeliveryDataTest, ResetForgetsTheStoriesOfEveryTitle) {
    // Takes the place of the real saved games and counts the calls, as Reset reaches them only
    // through the port.
    struct SavedGames final : core::SavedGamesPort {
        void ResetSaveData() override { ++resets; }
        int resets = 0;
    };
    const auto games = std::make_shared<SavedGames>();
    core::InstallPort<core::SavedGamesPort>(games);
    // The key ends in the title's number. Title 99 is made current below, and Reset must both
    // clear its story and return the current title to 0.
    Prefs::SetString("current_story_info_99", "somewhere");
    Store().seqTitle = 99;
    User().SetUserChapterInfo(Make<records::UserChapterListNewData>(R"({"seq_chapter": 2})"));
    ASSERT_TRUE(User().GetUserChapterInfo(2));

    BaseData::Reset();
    EXPECT_EQ(Prefs::GetString("current_story_info_99"), "");
    EXPECT_EQ(core::SecurityPlayerPrefs::GetInt("InteractionGameFactor_0"), 999);
    EXPECT_EQ(Store().seqTitle, 0);
    EXPECT_FALSE(User().GetUserChapterInfo(2));
    EXPECT_EQ(games->resets, 1);
}

TEST_F(DeliveryDataTest, ThePopupDeletesExactlyTheTitlesShownAsChecked) {
    // More than nine titles, so that numbers of two digits are covered as well.
    constexpr int kTitles = 12;
    UsePackedAssets();
    Build("<Object><BCScene/></Object>");
    std::vector<std::string> paths;
    for (int title = 1; title <= kTitles; ++title) {
        Store().titleListData[title] = std::make_shared<records::TitleData>();
        Store().localizationData[""] = "A title";
        paths.push_back(ServeBundle("art" + std::to_string(title), {{"line.txt", "1"}}));
        // Each title gets a bundle of its own, so a deletion under the wrong number would show in
        // the cache check at the end.
        AssetManager::Instance().assetBundleRequestArray({paths.back()}, {1}, title);
        ASSERT_TRUE(Await([&] { return AssetManager::isCachedFile(paths.back(), 1); }));
    }
    const auto popup = engine::Instantiate("Popup_ResDelete")->GetComponent<PopupResDelete>();
    popup->SetActive(true);
    // Gives the popup more frames than there are titles before its rows are counted.
    Step(kTitles + 2);
    const auto rows = popup->GetComponentsInChildren<PreResDelete>();
    ASSERT_EQ(rows.size(), kTitles);

    for (const auto& row : rows) row->OnClick();
    EXPECT_FALSE(rows.back()->GetObject().Find("Box/On")->IsActive());
    // The first row is clicked twice and is back where it began, while the last shows unchecked
    // after one click. Both titles must stay, and titles 2 to 11 must go.
    rows.front()->OnClick();
    popup->OnClick();
    RunFor(1);

    EXPECT_THAT(DataManager::GetResDeleteDataSize().Keys(), ElementsAre("1", "12"));
    EXPECT_EQ(popup->GetComponentsInChildren<PreResDelete>().size(), 2);
    for (int i = 0; i < kTitles; ++i) {
        // Index 0 is title 1 and index 11 is title 12; these alone may still be cached.
        EXPECT_EQ(AssetManager::isCachedFile(paths[i], 1), i == 0 || i == kTitles - 1) << i;
    }
}

}  // namespace
}  // namespace quillmere::session
