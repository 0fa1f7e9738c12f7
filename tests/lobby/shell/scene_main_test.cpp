/*
 * Drives the whole game through its start-up into the lobby and checks what the player then meets:
 * automatic title starts, attendance, notices, the wallet, tabs and the change of day. Tests
 * arrive through the fixture, which hooks the end of each frame and edits the session store in the
 * gap after Scene_Main has become the current scene and before SceneMain exists. From there they
 * act by taps and by running time, and read results from shown objects, the saved preferences, the
 * store and the local server's request counts.
 */
#include "lobby/shell/scene_main.h"

#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "lobby/lobby_helpers.h"
#include "popups/notices/notice_manager.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "records/service_time.h"
#include "session/event_state.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "support/screens/launch.h"
#include "ui/text/wording.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::Prefs;
using session::Store;
using test::Shows;

constexpr int kTitle = 1;

/// The real game. A test changes the store between the start-up's answers and the lobby's start.
class LobbyStartTest : public testing::Test {
protected:
    // The hook has to be in place before AgreeUntilLobby, because that call runs the frames in
    // which the gap occurs. The callback runs in every frame that ends inside the gap, so it
    // should set values and not add to them.
    void Arrive(const std::function<void()>& prepare) {
        Tracked owner;
        const auto& stack = core::BCSceneManager::Instance();
        World::Current().On(Phase::EndOfFrame).Add(owner, [&] {
            if (stack.GetSceneName() == "Scene_Main" && !SceneMain::Find()) prepare();
        });
        test::AgreeUntilLobby(mGame);
    }

    // Sets beforehand the preference that the automatic-start tests find set after their arrival,
    // so the recommendation counts as already dealt with. It returns once the click lock is gone,
    // since taps made earlier would meet the lock.
    void ArriveAgain(const std::function<void()>& prepare = [] {}) {
        Prefs::SetBool(Prefs::TITLE_RECOMMEND, true);
        Arrive(prepare);
        AwaitUnlock();
    }

    void ArriveWithAutomaticStart() {
        Arrive([] {
            // The records are held by pointer, so these edits reach the data the lobby reads when
            // it starts. The at(0) call throws if the start-up brought no recommendation, which
            // fails the test early.
            Store().titleRecommendData.at(0)->auto_click_yn = "Y";
            Store().titleRecommendData.at(0)->click_event = 2;
        });
    }

    void AwaitUnlock() {
        mGame.WaitUntil([] { return !Shows({"ClickLock"}); }, "the click lock to go");
    }

    drive::Driver mGame;
};

TEST_F(LobbyStartTest, AnAutomaticStartThatFailsLeadsToTheLobby) {
    // The fault has to be set before arriving, because the automatic start sends its request
    // without a tap from the test.
    mGame.AddFault("usergame/playinfo", "status:105");
    ArriveWithAutomaticStart();
    mGame.Tap(test::kErrorOk);
    AwaitUnlock();
    // After the error is dismissed nothing may be left over the lobby, and the preference is set
    // even though the story never opened.
    EXPECT_FALSE(Shows({"Curtain"}));
    EXPECT_FALSE(Shows({"Popup_RecommendTitle"}));
    EXPECT_TRUE(Prefs::GetBool(Prefs::TITLE_RECOMMEND));
}

TEST_F(LobbyStartTest, AnAutomaticStartOpensTheStoryWithoutTheLobbysPopups) {
    ArriveWithAutomaticStart();
    mGame.Tap({"Popup_SizeMes/Panel/Box/Buttons/btnYes"});
    test::AwaitScene(mGame, "Scene_Story");
    mGame.ReadUntil([] { return Shows({"Choice1"}); }, "the first choice");
    EXPECT_FALSE(Shows({"Curtain"}));
    // A count of zero shows that the lobby did not even ask for attendance, which is stronger than
    // finding no popup on the screen.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/attendance"), 0);
    EXPECT_TRUE(Prefs::GetBool(Prefs::TITLE_RECOMMEND));
}

// Attendance is due when there is no earlier date or the last one lies on an earlier day. The dot
// follows that alone, while the popup also needs the automatic preference, unless the player asked
// for it: the last case opens although today is already attended.
TEST_F(LobbyStartTest, AttendanceOpensByItselfOnlyWhenDueAndWanted) {
    struct Case {
        // Left empty, the record keeps the date it was made with, which stands for a player who
        // has never attended.
        std::optional<int> daysAgo;
        bool automatic, asked, opens, dot;
    };
    const Case cases[] = {{{}, true, false, true, true},
                          {1, true, false, true, true},
                          {1, false, false, false, true},
                          {0, true, false, false, false},
                          {0, false, true, true, false}};
    ArriveAgain();
    const auto lobby = SceneMain::Find();
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        auto board = std::make_shared<records::AttendanceGroupData>();
        board->userAttendance_info = std::make_shared<records::AteendanceUserInfo>();
        if (each.daysAgo) {
            // One day ago is the server's time less 86,400 seconds, the same hour of the day
            // before; zero days ago is this very moment.
            board->userAttendance_info->attend_date =
                records::FromUnixSeconds(Store().serverTimestamp() - *each.daysAgo * 86'400);
        }
        Prefs::SetBool(Prefs::AUTO_POP_PUSH, each.automatic);
        lobby->ShowAttendance(board, each.asked);
        mGame.RunFor(0.1f);
        EXPECT_EQ(Shows({"Popup_Attend"}), each.opens);
        // A popup left open would make the next case see it as its own, so it is closed and given
        // half a second to go. It may be missing or merely inactive, hence both checks.
        if (const Ref<Object> shown = FindObject("Popup_Attend"); shown && shown->IsActive()) {
            shown->GetComponent<core::UILayer>()->OnClickBtClose();
            mGame.RunFor(0.5f);
        }
        // Reads the dot's own switch, so the result does not depend on whether the button's
        // parents are shown.
        EXPECT_EQ(lobby->GetObject().FindDeep("btn_Attend")->Find("Dot")->IsActiveSelf(), each.dot);
    }
}

TEST_F(LobbyStartTest, ANoticeBannerShowsItsPictureAndTheTickerIsAskedForEveryFiveMinutes) {
    ArriveAgain();
    mGame.Tap({"tabEvent"});
    mGame.RunFor(1);
    mGame.Tap({"Prefab_Banner_Event"});
    mGame.WaitUntil([] { return Shows({"Button_Click/Picture"}); }, "the notice's picture");
    mGame.Back();

    // A paused or hurried game does not count.
    const auto questions = [&] { return mGame.Server().RequestCount("event/notice_gms"); };
    // The arrival may have asked already, so only the growth from here is compared.
    const int before = questions();
    // The five minutes are measured from this call.
    popups::NoticeManager::Instance().SetGmsNoticeResetTime();
    World::Current().SetTimeScale(100);
    // These four seconds pass at a hundredfold scale and must not count in full: 4 + 299 = 303
    // would already exceed the 300 seconds, yet no question may have been sent by then. Two more
    // seconds at normal scale then cross the limit.
    mGame.RunFor(4);
    World::Current().SetTimeScale(1);
    mGame.RunFor(299);
    EXPECT_EQ(questions(), before);
    mGame.RunFor(2);
    EXPECT_EQ(questions(), before + 1);
}

TEST_F(LobbyStartTest, AnIllustrationFillsTheScreenUntilItIsClosed) {
    ArriveAgain();
    OpenIllust("illust_1", Assets::FindTemplate("kit/backdrop"));
    mGame.RunFor(0.5f);
    EXPECT_EQ(FindObject("IllustContent")->ChildCount(), 1);
    mGame.Tap({"IllustViewer/Safe/btnClose"});
    EXPECT_FALSE(Shows({"IllustContent"}));
}

/// What the top bar's label of that button says; empty when there is none.
std::string WalletLabel(std::string_view button) {
    const auto found = drive::Find({std::string(button) + "/Label"});
    return found.empty() ? "" : found.front()->GetComponent<Text>()->GetText();
}

class LobbyWalletRefusal : public LobbyStartTest,
                           public testing::WithParamInterface<std::string> {};

TEST_P(LobbyWalletRefusal, IsAskedForAgainAndNoWalletIsShownBeforeItIsRead) {
    mGame.AddFault("usergame/info", GetParam());
    // Collects each distinct text the label had at the end of any frame, so a wrong wallet that
    // flashes up for a single frame is still caught.
    std::set<std::string> gemsShown;
    Tracked owner;
    World::Current().On(Phase::EndOfFrame).Add(owner, [&] {
        if (const std::string gems = WalletLabel("btnMyGems"); !gems.empty())
            gemsShown.insert(gems);
    });
    // The amount changes on the server after the start-up's answers, so 3,000 can reach the label
    // only through the repeated wallet request.
    Arrive([&] { mGame.Server().SetGems(3000); });

    mGame.WaitUntil([] { return Shows(test::kErrorOk); }, "the refusal");
    EXPECT_EQ(WalletLabel("btnMyGems"), "–");
    EXPECT_EQ(WalletLabel("btnStoryTicketAll"), "–");
    mGame.Tap(test::kErrorOk);
    mGame.WaitUntil([] { return WalletLabel("btnMyGems") == "3,000"; }, "the server's wallet");
    // One request was refused and one was sent after the error was confirmed.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/info"), 2);
    EXPECT_EQ(Store().inventory.gem.Get(), 3000);
    EXPECT_EQ(WalletLabel("btnStoryTicketAll"),
              ui::AmountText(Store().inventory.storyAll_Ticket.Get()));
    // The set sorts by bytes, and the digit 3 comes before the first byte of the dash, so this
    // order says nothing about which was shown first.
    EXPECT_THAT(gemsShown, testing::ElementsAre("3,000", "–"));
}

// Index 0 is named Error and index 1 NoSuchResource. A third value would repeat the second name,
// and test names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(LobbyStart, LobbyWalletRefusal,
                         testing::Values("status:-1", "status:3001"),
                         [](const auto& info) { return info.index ? "NoSuchResource" : "Error"; });

TEST_F(LobbyStartTest, ATabOutOfItsPlaceIsHidden) {
    // Moves the second tab to group 3 before the lobby reads the list; the neighbouring tab must
    // stay.
    ArriveAgain([] { Store().mainGroupData->mainTabInfo.at(1)->main_tab_group = 3; });
    EXPECT_FALSE(Shows({"tabRomance"}));
    EXPECT_TRUE(Shows({"tabDrama"}));
}

TEST_F(LobbyStartTest, ANewDayForgetsWhatWasHiddenAndCollected) {
    ArriveAgain();
    mGame.RunFor(1);
    Prefs::SetString(Prefs::TODAY_POPUP, "hidden");
    Store().Events().connectEventCompleteId = {4};
    // Time alone must not clear anything, so the same two seconds are run once before the date
    // changes.
    mGame.RunFor(2);
    EXPECT_EQ(Prefs::GetString(Prefs::TODAY_POPUP), "hidden");

    // Adding 86,400 seconds reaches the next day whatever the hour is now.
    Store().SetServerTimestamp(Store().serverTimestamp() + 86'400);
    mGame.RunFor(2);
    EXPECT_EQ(Prefs::GetString(Prefs::TODAY_POPUP), "");
    EXPECT_TRUE(Store().Events().connectEventCompleteId.empty());
}

TEST_F(LobbyStartTest, ContinueReadingLeadsToTheStashWhoseHeartsFollowThePrologue) {
    ArriveAgain([] {
        // The dates become 95, 98 and 99, so title 1 is the latest of the three, and it alone has
        // reached chapter 2.
        for (const int id : {5, 2, kTitle}) {
            Store().GetTitleData(id)->start_date = 100 - id;
            Store().GetTitleData(id)->playMaxChapter = id == kTitle ? 2 : 1;
        }
    });
    mGame.Tap({"Prefab_SubGroup_Circle/Heading/btnDetail"});
    mGame.Tap({"Prefab_PosterStash"});
    mGame.Tap({"btn_favorit"});
    // The heart is read only after the favourite has reached the store; it must be off even then.
    mGame.WaitUntil([] { return GetFavorite(kTitle); }, "the favourite");

    const auto heart =
        FindObject("Prefab_PosterStash")->GetComponentInChildren<ui::SpriteOnOffChange>();
    EXPECT_FALSE(heart->GetOnOff());
}

}  // namespace
}  // namespace quillmere::lobby
