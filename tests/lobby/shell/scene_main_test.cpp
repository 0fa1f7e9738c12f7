#include "lobby/shell/scene_main.h"

#include <gtest/gtest.h>

#include "core/prefs/prefs.h"
#include "lobby/lobby_helpers.h"
#include "session/cache_data_manager.h"
#include "support/screens/launch.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::Prefs;
using test::Shows;

constexpr int kTitle = 1;

/// The real game. A test changes the store between the start-up's answers and the lobby's start.
class LobbyStartTest : public testing::Test {
protected:
    static session::CacheDataManager& Store() { return session::CacheDataManager::Instance(); }

    void Arrive(const std::function<void()>& prepare) {
        Tracked owner;
        const auto& stack = core::BCSceneManager::Instance();
        World::Current().On(Phase::EndOfFrame).Add(owner, [&] {
            if (stack.GetSceneName() == "Scene_Main" && !SceneMain::Find()) prepare();
        });
        test::AgreeUntilLobby(mGame);
    }

    void ArriveAgain(const std::function<void()>& prepare = [] {}) {
        Prefs::SetBool(Prefs::TITLE_RECOMMEND, true);
        Arrive(prepare);
        AwaitUnlock();
    }

    void AwaitUnlock() {
        mGame.WaitUntil([] { return !Shows({"ClickLock"}); }, "the click lock to go");
    }

    drive::Driver mGame;
};

TEST_F(LobbyStartTest, AnAutomaticStartThatFailsLeadsToTheLobby) {
    mGame.AddFault("usergame/playinfo", "status:105");
    Arrive([] {
        Store().titleRecommendData.at(0)->auto_click_yn = "Y";
        Store().titleRecommendData.at(0)->click_event = 2;
    });
    mGame.Tap(test::kErrorOk);
    AwaitUnlock();
    EXPECT_FALSE(Shows({"Curtain"}));
    EXPECT_FALSE(Shows({"Popup_RecommendTitle"}));
    EXPECT_TRUE(Prefs::GetBool(Prefs::TITLE_RECOMMEND));
}

TEST_F(LobbyStartTest, ATabOutOfItsPlaceIsHidden) {
    ArriveAgain([] { Store().mainGroupData->mainTabInfo.at(1)->main_tab_group = 3; });
    EXPECT_FALSE(Shows({"tabRomance"}));
    EXPECT_TRUE(Shows({"tabDrama"}));
}

TEST_F(LobbyStartTest, ANewDayForgetsWhatWasHiddenAndCollected) {
    ArriveAgain();
    mGame.RunFor(1);
    Prefs::SetString(Prefs::TODAY_POPUP, "hidden");
    Store().connectEventCompleteId = {4};
    mGame.RunFor(2);
    EXPECT_EQ(Prefs::GetString(Prefs::TODAY_POPUP), "hidden");

    Store().SetServerTimestamp(Store().serverTimestamp() + 86'400);
    mGame.RunFor(2);
    EXPECT_EQ(Prefs::GetString(Prefs::TODAY_POPUP), "");
    EXPECT_TRUE(Store().connectEventCompleteId.empty());
}

TEST_F(LobbyStartTest, ContinueReadingLeadsToTheStashWhoseHeartsFollowThePrologue) {
    ArriveAgain([] {
        for (const int id : {5, 2, kTitle}) {
            Store().GetTitleData(id)->start_date = 100 - id;
            Store().GetTitleData(id)->playMaxChapter = id == kTitle ? 2 : 1;
        }
    });
    mGame.Tap({"Prefab_SubGroup_Circle/Heading/btnDetail"});
    mGame.Tap({"Prefab_PosterStash"});
    mGame.Tap({"btn_favorit"});
    mGame.WaitUntil([] { return GetFavorite(kTitle); }, "the favourite");

    const auto heart =
        FindObject("Prefab_PosterStash")->GetComponentInChildren<ui::SpriteOnOffChange>();
    EXPECT_FALSE(heart->GetOnOff());
}

}  // namespace
}  // namespace quillmere::lobby
