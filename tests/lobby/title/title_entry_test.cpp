/*
 * Checks the ways into a title from the lobby: the prologue window, the picker, the
 * recommendations after a story and the direct call to the start manager. The tests alter the
 * catalogue records in the shared store and then open the window that reads them, so the change
 * has to come before the opening. Outcomes are read from the answers gathered by the fixture, the
 * current scene, the store and the server's request counts. Those counts grow over a whole test,
 * which matters wherever one loops over cases.
 */
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/assets.h"
#include "lobby/lobby_helpers.h"
#include "lobby/title/pop_prologue.h"
#include "lobby/title/pre_title_info.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "tests/support/screens/launch.h"
#include "ui/scroll/ugui_scroll_snap.h"
#include "ui/text/text_ex.h"

namespace quillmere::lobby {
namespace {

using core::Prefs;
using Enums::MoveType;
using popups::BasePopupManager;
using session::Store;
using test::Says;
using test::Shows;
using testing::ElementsAre;

constexpr int kLanternHouse = 1;
constexpr int kLowTideLetters = 2;
constexpr int kRoomSeven = 3;

/// Starts in the lobby of a player who has seen the first visit's recommendation.
class TitleEntryTest : public testing::Test {
protected:
    // Members are built before the constructor's body runs, so the game is there to be driven to
    // the lobby.
    TitleEntryTest() { test::ReachQuietLobby(mGame); }

    // Gives the live record, so a change is seen by the game at once. The id has to be in the
    // catalogue, because the pointer is dereferenced unchecked.
    static records::TitleData& Title(int id) { return *Store().GetTitleData(id); }
    // The key ends in the id of kLanternHouse, so this speaks for that title alone.
    static bool SawLastPage() { return Prefs::GetBool("prologue_1", false); }
    static int CurrentPage() {
        return BasePopupManager::Instance()
            .GetPopPrologue()
            ->GetComponentInChildren<ui::UGUIScrollSnap>()
            ->CurrentPage();
    }

    void AwaitObject(const std::string& name) {
        mGame.WaitUntil([&] { return Shows({name}); }, name);
    }
    void OpenPrologue(int id, bool firstPage = false) {
        BasePopupManager::Instance().OpenTitleProloguePopup(id, firstPage);
        const auto group =
            BasePopupManager::Instance().GetPopPrologue()->GetComponent<engine::CanvasGroup>();
        // The window fades in; it counts as open once it is fully opaque.
        mGame.WaitUntil([&] { return group->Alpha() == 1; }, "the prologue", 3);
    }
    void Enter(int id) {
        // Answers are appended and not overwritten, so a callback that runs twice, or not at all,
        // shows in the length of the list.
        TitleStartManager::Instance().PlayInfoData(
            id, true, MoveType::Story, [this](bool started) { mAnswers.push_back(started); });
    }

    drive::Driver mGame;
    std::vector<bool> mAnswers;
};

TEST_F(TitleEntryTest, ALateAnswerForATitleLeftLeavesTheTitleOpenNowAlone) {
    constexpr int kStarfall = 5;
    constexpr int kClockwork = 6;
    struct Case {
        int left;
        int opened;
    };
    // The same engine, where the answer would fit; and the other, where it would not.
    for (const Case& test : {Case{kStarfall, kClockwork}, Case{kLanternHouse, kClockwork}}) {
        // Puts the title left at chapter 2 on the server. The check for chapter 1 below would then
        // expose its late answer in the store.
        mGame.Server().SetChapter(test.left, 2, true);
        mGame.AddFault("usergame/playinfo", "timeout");
        Enter(test.left);
        mGame.RunFor(0.5f);
        // Taken after the first request has gone out. Two more follow: the one for the title
        // opened now and the repeat of the one that timed out. Counting from here keeps the second
        // round free of the first round's requests.
        const int asked = mGame.Server().RequestCount("usergame/playinfo");
        TitleStartManager::Instance().PlayInfoData(test.opened, true, MoveType::Closet);
        mGame.WaitUntil(
            [&] { return mGame.Server().RequestCount("usergame/playinfo") == asked + 2; },
            "the answer for the title left", 30);
        mGame.RunFor(1);

        // Rules out null first, since two null pointers would pass the comparison that follows.
        ASSERT_NE(Store().currentTitleData(), nullptr);
        EXPECT_EQ(Store().currentTitleData(), Store().GetTitleData(test.opened));
        EXPECT_EQ(Store().userData()->userTitleInfoNewData->seq_chapter, 1);
        // The title left is not answered with false either; its callback must stay silent.
        EXPECT_TRUE(mAnswers.empty());
        BasePopupManager::Instance().CloseAllPopup();
        mGame.RunFor(0.5f);
    }
}

TEST_F(TitleEntryTest, EveryWayOfNotStartingAnswersFalseOnce) {
    const auto expectRefusal = [&] {
        mGame.RunFor(1);
        // Takes the answers out and leaves the list empty for the next case. ElementsAre(false)
        // demands exactly one answer.
        EXPECT_THAT(std::exchange(mAnswers, {}), ElementsAre(false));
        EXPECT_EQ(core::BCSceneManager::Instance().GetSceneName(), "Scene_Main");
        EXPECT_EQ(Store().currentTitleData(), nullptr);
    };
    const auto dismissError = [&] {
        AwaitObject("Popup_ErrorMes");
        BasePopupManager::Instance().CloseAllPopup();
    };

    // No title has the id 99, so this is refused with a message before any download is offered.
    Enter(99);
    dismissError();
    expectRefusal();

    Enter(kLanternHouse);
    mGame.Tap(test::kDownloadNo);
    expectRefusal();

    Enter(kLanternHouse);
    AwaitObject("Popup_SizeMes");
    // Going back from the download question has to count as a refusal, just like tapping No.
    mGame.Back();
    expectRefusal();
}

TEST_F(TitleEntryTest, AChapterWaitsForTheRetryOfACostumeFile) {
    mGame.AddFault("DRESS_ITEM_1_en.json", "drop");
    Enter(kLanternHouse);
    AwaitObject("Popup_ErrorMes");
    mGame.RunFor(2);
    // While the message about the costume file is open, the chapter must not have been started on
    // the server.
    EXPECT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), 0);

    mGame.Tap({"Popup_ErrorMes/Panel/Box/Buttons/btnYes"});
    mGame.Tap(test::kDownloadYes);
    test::AwaitScene(mGame, "Scene_Story");
    // The dropped request and its retry make two. The caller still hears a single true.
    EXPECT_EQ(mGame.Server().RequestCount("DRESS_ITEM_1_en.json"), 2);
    EXPECT_THAT(mAnswers, ElementsAre(true));
}

TEST_F(TitleEntryTest, ALinkToATitleMissingFromTheCatalogueSaysSoAndTheLobbyGoesOn) {
    BasePopupManager::Instance().OpenTitleProloguePopup(99);
    AwaitObject("Popup_ErrorMes");
    // The window object exists even though the title was refused, so what is checked is that it
    // stays hidden.
    EXPECT_FALSE(BasePopupManager::Instance().GetPopPrologue()->IsActive());
    BasePopupManager::Instance().CloseAllPopup();

    // Opening a real title afterwards shows that the refused link has left nothing in the way.
    OpenPrologue(kLanternHouse);
    EXPECT_TRUE(BasePopupManager::Instance().GetPopPrologue()->IsActive());
}

TEST_F(TitleEntryTest, OnlyANewReaderGoesStraightIntoTheStory) {
    struct Case {
        int playMaxChapter;
        bool neverEntered;
        int chapterStarts;
    };
    // The count is not reset between rounds, so the one case that starts a chapter comes last: 0,
    // 0, then 1. Having reached chapter 2, or having entered before, is each enough to prevent the
    // direct start.
    for (const Case& test : {Case{2, true, 0}, Case{1, false, 0}, Case{1, true, 1}}) {
        Title(kLanternHouse).playMaxChapter = test.playMaxChapter;
        Prefs::SetBool("chapter_first_1", test.neverEntered);
        OpenPrologue(kLanternHouse);
        mGame.Tap({"btnStart"});
        // Declining keeps the game in the lobby for the next round. By then the start of the
        // chapter has already been sent in the last case.
        mGame.Tap(test::kDownloadNo);
        EXPECT_EQ(mGame.Server().RequestCount("usergame/chapter_start"), test.chapterStarts);
    }
}

TEST_F(TitleEntryTest, AFinishedPrologueReopensOnItsLastPageUnlessItIsShownAgain) {
    OpenPrologue(kLanternHouse);
    for (int turn = 0; turn < 2; ++turn) {
        // Checked before each turn: neither the first page nor the second may mark the prologue as
        // finished. The second drag reaches page 2, the last one.
        EXPECT_FALSE(SawLastPage());
        mGame.Drag({600, 700}, {200, 700});
        // Lets the page snap into place before the next drag or check.
        mGame.RunFor(1.2f);
    }
    EXPECT_TRUE(SawLastPage());

    OpenPrologue(kLanternHouse);
    EXPECT_EQ(CurrentPage(), 2);
    // Asking for the first page overrides the remembered end, and the start button is not shown
    // there.
    OpenPrologue(kLanternHouse, true);
    EXPECT_EQ(CurrentPage(), 0);
    EXPECT_FALSE(Shows({"btnStart"}));
}

TEST_F(TitleEntryTest, AHeartAnsweredAfterThePrologueHasLedOnIsStillKept) {
    // A reader who has got to chapter 2 is led to the title's home by the start button and not
    // into the story.
    Title(kLanternHouse).playMaxChapter = 2;
    OpenPrologue(kLanternHouse);
    ASSERT_FALSE(GetFavorite(kLanternHouse));
    // Holds the answer back long enough for the prologue to be left while it is still due.
    mGame.AddFault("usergame/favorite", "slow:15");
    mGame.Tap({"btn_favorit"});
    mGame.Tap({"btnStart"});
    test::DownloadUntil(
        mGame, [] { return core::BCSceneManager::Instance().GetSceneName() == "Scene_DressRoom"; },
        "the title's home");
    // If the answer had already come, the wait below would pass without testing anything.
    ASSERT_EQ(mGame.Server().SlowAnswersDue(), 1) << "the answer comes after the prologue";

    mGame.WaitUntil([] { return GetFavorite(kLanternHouse); }, "the heart to be kept", 60);
}

TEST_F(TitleEntryTest, AnUnreleasedTitleWithoutPicturesShowsItsDetailsAndCannotStart) {
    // A first opening with pictures, so that the second one also has to clear away the pages left
    // from it.
    OpenPrologue(kLanternHouse);
    Title(kLanternHouse).prologue_Image.clear();
    Title(kLanternHouse).release_date = "9999999999";
    // An additional tag is put in front; the three named below have to appear all the same.
    Title(kLanternHouse).subTag.insert(Title(kLanternHouse).subTag.begin(), 12345);
    OpenPrologue(kLanternHouse);

    EXPECT_EQ(drive::Find({"Prefab_Prologue"}).size(), 1);
    EXPECT_FALSE(Shows({"Column/Dots"}));
    for (const char* text : {"Coming Soon", "#Romance", "#Mystery", "#Seaside"}) {
        EXPECT_TRUE(Says(text)) << text;
    }
    EXPECT_TRUE(Shows({"Tags2"}));
    // The button is still there but cannot be pressed; a missing button would make at(0) throw.
    EXPECT_FALSE(drive::Find({"btnStart"}).at(0)->GetComponent<engine::Button>()->IsInteractable());
    // A page without pictures must not be remembered as a finished prologue.
    EXPECT_FALSE(SawLastPage());
}

TEST_F(TitleEntryTest, OnlyATagTooWideForTheFirstRowMovesOnToTheSecond) {
    Title(kLanternHouse).prologue_Image.resize(1);
    OpenPrologue(kLanternHouse);
    // A first row with a single slot, and width to spare.
    const auto rows = drive::Find({"Tags1"});
    // The loop below uses the first row and relies on DestroyImmediate lowering the child count at
    // once; otherwise it would not end.
    ASSERT_EQ(rows.size(), 1);
    while (rows[0]->ChildCount() > 1) rows[0]->Child(1)->DestroyImmediate();
    OpenPrologue(kLanternHouse);

    // The single slot goes to the first tag. The next one still fits the width but has no slot, so
    // it is dropped and does not open the second row.
    EXPECT_TRUE(Says("#Romance"));
    EXPECT_FALSE(Says("#Mystery"));
    EXPECT_FALSE(Shows({"Tags2"}));
}

TEST_F(TitleEntryTest, ThePickerSortsItsTitlesAndTapsTheLastAutomaticOne) {
    // The order is also used as the card's text, so the texts read from left to right spell out
    // the sorting.
    const auto offer = [](int title, int order, int clickEvent) {
        return std::make_shared<records::TitleRecommendData>(
            records::TitleRecommendData{.seq_title = title,
                                        .hashtag = std::to_string(order),
                                        .display_order = order,
                                        .click_event = clickEvent,
                                        .auto_click_yn = "Y"});
    };
    // Given in the order 3, 2, 1 and expected as "123". Room Seven is the last in that order with
    // click event 1; The Lantern House comes later but has click event 2, so it is not the one
    // tapped.
    Store().titleRecommendData = {offer(kLanternHouse, 3, 2), offer(kRoomSeven, 2, 1),
                                  offer(kLowTideLetters, 1, 1)};
    int closes = 0;
    BasePopupManager::Instance().RecommendTitlePopup([&] { ++closes; });
    mGame.RunFor(1);

    std::string order;
    for (const auto& card : drive::Find({"Content/Card"})) {
        order += card->GetComponentInChildren<ui::TextEx>()->GetText();
    }
    EXPECT_EQ(order, "123");
    mGame.Tap({"btnStart"});
    mGame.Tap(test::kDownloadNo);
    EXPECT_EQ(Store().seqTitle, kRoomSeven);

    // The first step back must leave the picker open, and the second closes it and runs the
    // callback once.
    for (const int expectedCloses : {0, 1}) {
        mGame.RunFor(0.5f);
        mGame.Back();
        mGame.RunFor(0.5f);
        EXPECT_EQ(closes, expectedCloses);
    }
    EXPECT_FALSE(Shows({"Popup_RecommendTitle"}));
}

TEST_F(TitleEntryTest, AfterAStoryOnlyOtherReleasedTitlesAreOfferedAndBackLeadsOnOnce) {
    Store().OpenTitle(Store().GetTitleData(kLanternHouse));
    Store().sameRecommendData = std::make_shared<records::SameRecommendData>();
    // Of these four, one is the title just read, one is made unreleased below and 99 is not in the
    // catalogue. That leaves a single poster.
    Store().sameRecommendData->seq_title_list = {kLanternHouse, kLowTideLetters, kRoomSeven, 99};
    Store().sameRecommendData->platform_type1_discription1 = "over";
    Store().sameRecommendData->platform_type2_discription1 = "more";
    Store().localizationData.insert({{"over", "The end"}, {"more", "More to come"}, {"", ""}});
    Title(kRoomSeven).release_date = "9999999999";

    for (const int chaptersLeft : {1, 0}) {
        // One chapter left calls for the text that promises more, none for the closing text.
        Store().seq_chapter = Title(kLanternHouse).total_turn - chaptersLeft;
        // The first round brings the scene in; in the second it is already there and is loaded
        // again in place.
        core::UIControlManager::Instance().LoadScene(chaptersLeft
                                                         ? core::BCSceneManager::ACTION_REPLACE
                                                         : core::BCSceneManager::ACTION_REFRESH,
                                                     Enums::Scene::Scene_TitleRecomm);
        mGame.RunFor(3);
        EXPECT_TRUE(Says(chaptersLeft ? "More to come" : "The end"));
        EXPECT_EQ(drive::Find({"Posters/Poster"}).size(), 1);
    }

    // Two steps back in a row must lead on once, hence the single request below.
    mGame.Back();
    mGame.Back();
    mGame.Tap(test::kDownloadNo);
    EXPECT_EQ(mGame.Server().RequestCount("usergame/playinfo"), 1);
    // Declining the download does not use up the screen: going on brings the question up again.
    mGame.Tap({"btnGoOn"});
    AwaitObject("Popup_SizeMes");
}

TEST_F(TitleEntryTest, ARecommendedTitleLeavesNothingOfTheLastOneOnTheStack) {
    TitleStartManager::Instance().PlayInfoData(kLanternHouse, true, MoveType::Closet);
    mGame.Tap(test::kDownloadYes);
    test::AwaitScene(mGame, "Scene_DressRoom");
    mGame.RunFor(3);
    // Pushed on top, so the first title's home is still on the stack when the next title is
    // entered.
    core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_PUSH,
                                                 Enums::Scene::Scene_TitleRecomm);
    test::AwaitScene(mGame, "Scene_TitleRecomm");

    Enter(kRoomSeven);
    mGame.Tap(test::kDownloadYes);
    test::AwaitScene(mGame, "Scene_Story");
    // The lobby has to lie directly beneath the story, with neither the old home nor the
    // recommendations in between.
    EXPECT_EQ(core::BCSceneManager::Instance().GetSceneInfo().at(1)->name, "Scene_Main");
}

TEST_F(TitleEntryTest, TheInfoPageShowsTheIntroductionOrTheInstructions) {
    // The page is opened here without the prologue, so the title it shows has to be set by hand.
    Store().seqTitle = kLanternHouse;
    const auto page = BasePopupManager::Instance()
                          .OpenPopup(engine::Assets::FindTemplate("Popup_TitleInfo"))
                          ->GetComponent<PreTitleInfo>();
    mGame.RunFor(0.5f);
    page->InfoSetting("Button_intro");
    EXPECT_TRUE(Says(Store().GetLocalizationData(Title(kLanternHouse).localization_summary)));
    EXPECT_FALSE(Shows({"Original"}));

    // Borrows the key of the title's own name, which gives the line about the original a known
    // text to look for.
    Title(kLanternHouse).localization_original = Title(kLanternHouse).localization_name;
    page->InfoSetting("Button_way");
    EXPECT_TRUE(Says(Store().GetLocalizationData(Title(kLanternHouse).localization_how_to_play)));
    EXPECT_TRUE(Says("원작 :  The Lantern House"));
}

}  // namespace
}  // namespace quillmere::lobby
