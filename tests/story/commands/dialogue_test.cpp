/*
 * Tests the price tag of an answer, then the left speaker with its portrait, answers, countdown
 * and hints. The price-tag tests need no chapter: they set up a session with a sale, a discount
 * and a pass, and read the text the tag shows. The speaker tests enter the sample chapter and give
 * rows to the speaker the scene already has, waiting for its busy flag between the calls. Both
 * parts change the shared session data, which the tag and the answers read.
 */
#include "core/prefs/security_player_prefs.h"
#include "engine/base/strings.h"
#include "engine/canvas/layout_group.h"
#include "engine/text/text.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"
#include "standin/server/local_server.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice.h"
#include "story/commands/choice/choice_timer.h"
#include "story/commands/dialogue/speaker.h"
#include "story/commands/dialogue/speaker_character.h"
#include "support/engine/world_test.h"
#include "support/screens/story.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using classic::Scene_Story;
using session::CacheDataManager;
using Kind = Enums::eStoryPrefabType;

class PriceTag : public WorldTest {
protected:
    PriceTag() {
        UsePackedAssets();
        mSession.OpenTitle(std::make_shared<records::TitleData>());
        using Info = decltype(mSession.userWealthData->user_info)::element_type;
        // A reference to the session's own pointer, so the list filled in next belongs to the
        // session. The discount of 10 in it counts only while inventory.buff_choice is set.
        auto& info = mSession.userWealthData->user_info = std::make_shared<Info>();
        info->userBuffList = {
            {std::make_shared<Info::UserBuffInfo>(Info::UserBuffInfo{.buffName = "CHOICE_DISCOUNT",
                                                                     .seqTitleId = 0,
                                                                     .buffValue = 10,
                                                                     .endTimestamp = kNever})}};
        mTag = Instantiate("story/PriceBox")->GetComponent<PriceBox>();
    }

    // A percentage of 0 leaves the event in the list but marks it inactive, so the sale tag stays
    // hidden.
    void RunSale(int percent) {
        mSession.Events().SetSaleEventListData({std::make_shared<records::SaleEventData>(
            records::SaleEventData{.active_yn = percent > 0 ? "Y" : "N",
                                   .event_type = "SALE_CHOICE",
                                   .event_value = percent,
                                   .start_chapter = -1,
                                   .end_chapter = 99,
                                   .end_date_timeStamp = kNever})});
    }
    /// The price, with "*" while the sale tag shows.
    std::string Shown() const {
        return mTag->GetComponentInChildren<Text>()->GetText() +
               (mTag->mSaleTag->IsActive() ? "*" : "");
    }

    static constexpr std::int64_t kNever = 4'000'000'000;
    CacheDataManager& mSession = CacheDataManager::Instance();
    Ref<PriceBox> mTag;
};

TEST_F(PriceTag, TheSaleAndTheBuffAddUpForMainChoicesOnly) {
    // The percentages are added before they are applied: 20 and 10 take 30 percent off 30 and
    // leave 21, where one after the other would give 21.6. A sum of 105 stops at a price of 0, and
    // a choice that is not a main one keeps the full 30.
    const struct {
        int sale;
        bool buff, isMainChoice;
        std::string shown;
    } cases[] = {{20, true, true, "21*"}, {20, false, true, "24*"}, {0, true, true, "27*"},
                 {0, false, true, "30"},  {20, true, false, "30"},  {95, true, true, "0*"}};
    for (const auto& [sale, buff, isMainChoice, shown] : cases) {
        RunSale(sale);
        mSession.inventory.buff_choice.Set(buff);
        // One tag serves all the cases, so it lets go of the last price before it takes the next.
        mTag->Dispose();
        mTag->SetPrice(ChoiceState::AvailablePurchase, 30, isMainChoice, !isMainChoice);
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_F(PriceTag, FollowsTheBuffUntilItIsDisposed) {
    mTag->SetPrice(ChoiceState::AvailablePurchase, 30, true, false);
    // No new SetPrice call is needed: the tag watches the buff and redraws itself, 30 less 10
    // percent being 27.
    mSession.inventory.buff_choice.Set(true);
    EXPECT_EQ(Shown(), "27*");
    mTag->Dispose();
    // After Dispose the tag no longer watches. Had it still done so, it would be back at 30.
    mSession.inventory.buff_choice.Set(false);
    EXPECT_EQ(Shown(), "27*");
    mTag->SetPrice(ChoiceState::Normal, 0, true, false);
    EXPECT_FALSE(mTag->IsActive());
}

TEST_F(PriceTag, AFreeRewardKeepsNoMarginForTheGemAndAHiddenTagTakesItBack) {
    const auto margin = [&] {
        // Inactive children are included because the tag is hidden the second time this is read.
        return mTag->GetComponentInChildren<LayoutGroup>(Inactive::Include)->GetPadding().left;
    };
    mTag->SetPrice(ChoiceState::AvailablePurchase, 0, false, true);
    EXPECT_EQ(Shown(), "{GAME_1}");
    EXPECT_EQ(margin(), 0);
    mTag->Dispose();
    mTag->SetPrice(ChoiceState::Normal, 0, false, true);
    EXPECT_FALSE(mTag->IsActive());
    // The margin has to come back even as the tag hides, since the same tag may show a price with
    // a gem next.
    EXPECT_EQ(margin(), -12);
}

TEST_F(PriceTag, AnOwnedItemShowsItsWordAndTheTitlePassMakesEveryPriceFreeAtOnce) {
    // Reads the gem's own switch, whatever the state of its parents.
    const auto gem = [&] { return mTag->GetObject().FindDeep("Gem")->IsActiveSelf(); };
    mTag->SetPrice(ChoiceState::AlreadyPurchase, 30, true, false);
    EXPECT_EQ(Shown(), "{GAME_2}");
    EXPECT_TRUE(gem());

    RunSale(20);
    mTag->Dispose();
    mTag->SetPrice(ChoiceState::AvailablePurchase, 30, true, false);
    EXPECT_EQ(Shown(), "24*");
    // The title flag is a plain field, and it is setting the pass that makes the tag redraw. The
    // flag therefore has to be up first.
    mSession.currentTitleData()->allinone_title = true;
    mSession.inventory.allinone_buff.Set(true);
    EXPECT_EQ(Shown(), "Free") << "redrawn as the pass arrives, without the sale tag";

    mTag->Dispose();
    mTag->SetPrice(ChoiceState::AvailablePurchase, 0, false, true);
    EXPECT_EQ(Shown(), "{GAME_1}") << "a free answer says so, pass or not";
    EXPECT_FALSE(gem());
}

TEST_F(PriceTag, AMaterialCellIsMatchedByTheWholeCharacterNumber) {
    // "11, 1" gives character 11 material 1, and a plain search for "1" would wrongly match
    // character 1. "1,7" does name character 1, but 7 chooses no material.
    EXPECT_FALSE(CharacterMaterial("11, 1", 1));
    EXPECT_TRUE(CharacterMaterial("11, 1", 11));
    EXPECT_FALSE(CharacterMaterial("1,7", 1));
}

/// Gives rows of its own to the left speaker of the sample chapter.
class Dialogue : public ::testing::Test {
protected:
    Dialogue() {
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, 1);
        AwaitRowFinished(mDriver);
        // This is the scene's own speaker, not a new one, so it has already been through the rows
        // the chapter played.
        mSpeaker = Scene_Story::mSceneStory->GetStoryEvent(Kind::LeftLine);
    }

    static classic::ScriptRow Row(std::string code, std::string answers = "-2",
                                  std::string cells = "-2") {
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = std::move(code);
        row->Int_1 = 1;
        row->String_1 = "Well?";
        row->String_3 = std::move(answers);
        row->String_4 = std::move(cells);
        return row;
    }
    void Start(classic::ScriptRow row) {
        mSpeaker->StartEvent(std::move(row));
        Settle();
    }
    void Settle() {
        mDriver.WaitUntil([&] { return !mSpeaker->mIsPlaying; }, "the speaker", 10);
    }
    // Hidden buttons are not counted in the index, and at() throws when there are too few.
    Ref<Choice> Button(int index) const {
        return mSpeaker->GetComponentsInChildren<Choice>().at(index);
    }
    int ChoicesSent() { return mDriver.Server().RequestCount("usergame/choice"); }

    // Two answers: the first is open and leads to the script ending in _1_2. The second leads to
    // _1_3 but is locked until [val1] is above 900, and shows the text after "[%]" meanwhile.
    static constexpr char kTwoAnswers[] =
        "UlvoStoryScenario_1_2[,]-2[,]1+10[,]-2[,]-2[,]-2[/]"
        "UlvoStoryScenario_1_3[,]-2[,]-2[,][val1] > 900[%]Not yet[,]-2[,]-2";
    drive::Driver mDriver;
    Ref<classic::StoryEvent> mSpeaker;
};

TEST_F(Dialogue, ASpeakerComesInWithThePlainFaceAndThenTakesTheRowsOwn) {
    const auto portrait = mSpeaker->GetComponentInChildren<SpeakerCharacter>(Inactive::Include);
    const auto faceOf = [&] {
        const auto parts = Split(portrait->GetCurrentPartInfo(), ',');
        // Fewer than five parts means there is no face to read yet, which is reported as "none"
        // instead of reading past the end.
        return parts.size() > 4 ? parts[3] + "," + parts[4] : std::string("none");
    };
    auto row = Row("A001");
    row->String_5 = "-2,-2,-2,2,2,-2,-2,-2,-2,-2";
    mSpeaker->StartEvent(row);
    std::vector<std::string> faces;
    for (int frame = 0; frame < 600 && mSpeaker->mIsPlaying; ++frame) {
        mDriver.Step();
        // A face is noted only when it differs from the last one, so many frames of "0,0" followed
        // by "2,2" leave just two entries. Frames before the portrait has character 1 are skipped.
        if (portrait->id() == 1 && (faces.empty() || faces.back() != faceOf())) {
            faces.push_back(faceOf());
        }
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"0,0", "2,2"}));

    // Going on, the speaker changes from the face of the line before.
    mSpeaker->EndEvent(Row("A001"));
    Settle();
    row = Row("A001");
    row->String_5 = "-2,-2,-2,4,4,-2,-2,-2,-2,-2";
    faces.clear();
    mSpeaker->StartEvent(row);
    // The change runs beside the typing, and may end after it.
    for (int frame = 0; frame < 600; ++frame) {
        mDriver.Step();
        if (faces.empty() || faces.back() != faceOf()) faces.push_back(faceOf());
    }
    // Starting from "2,2" shows that the plain face "0,0" is not put on again for a speaker who
    // stays.
    EXPECT_EQ(faces, (std::vector<std::string>{"2,2", "4,4"}));
}

TEST_F(Dialogue, ALockedAnswerIsDeafAndAnOpenOneIsSentOnce) {
    Start(Row("A003", "Yes[/]No", kTwoAnswers));
    EXPECT_TRUE(Shows({"Not yet", true}));
    const int before = ChoicesSent();
    // The locked answer is tapped first. If it reacted, the story would go to _1_3 and the wait
    // below would not end as expected.
    Button(1)->OnClick();
    Button(0)->OnClick();
    Button(0)->OnClick();
    mDriver.WaitUntil([] { return Scene_Story::mStoryInfo->StoryXmlName.ends_with("_1_2"); },
                      "the answer");
    EXPECT_EQ(ChoicesSent(), before + 1);
}

TEST_F(Dialogue, TheRowIsReadyOnlyOnceEveryAnswerHasComeIn) {
    mSpeaker->StartEvent(Row("A003", "Yes[/]No", kTwoAnswers));
    // Collected once, right after the start, so buttons that are still hidden have to be included.
    const auto buttons = mSpeaker->GetComponentsInChildren<Choice>(Inactive::Include);
    bool busyWhileComingIn = true;
    mDriver.WaitUntil(
        [&] {
            const bool comingIn =
                std::ranges::any_of(buttons, [](const auto& b) { return b->IsComingIn(); });
            busyWhileComingIn &= !comingIn || mSpeaker->mIsPlaying;
            return !mSpeaker->mIsPlaying;
        },
        "the speaker");
    EXPECT_TRUE(busyWhileComingIn);
    EXPECT_TRUE(std::ranges::none_of(buttons, [](const auto& b) { return b->IsComingIn(); }));
}

TEST_F(Dialogue, ButtonsAreAwaitedAndClosedExactlyWhenTheRowShowedSome) {
    // An A003 row without answers must end without waiting for one, while the A001 row further
    // down does wait because it has answers. The cells decide, not the code.
    Start(Row("A003"));
    mSpeaker->EndEvent(Row("A002"));
    Settle();

    Start(Row("A001", "Yes[/]No", kTwoAnswers));
    EXPECT_FALSE(classic::TouchPanel::Instance()->isOn());
    mSpeaker->EndEvent(Row("A002"));
    mDriver.RunFor(3);
    EXPECT_TRUE(mSpeaker->mIsPlaying);
    // Set by hand in place of an answer from the server; this is what the end of the row was
    // waiting for.
    Choice::mServerResponse = true;
    Settle();
    EXPECT_FALSE(Shows({"Choice1"}));
    EXPECT_TRUE(classic::TouchPanel::Instance()->isOn());
}

TEST_F(Dialogue, DecliningTheDressTicketOfferLeavesTheButtonsLive) {
    CacheDataManager::Instance().inventory.dressAll_Ticket.Set(1);
    Start(Row("A003", "Wear it",
              "UlvoStoryScenario_1_2[,]-2[,]1+10[,]-2[,]Dress_Harin_Festival[,]Lovely"));
    const int before = mDriver.Server().RequestCount("usergame/pay_choice");
    // The second round works only if closing the popup in the first left the button open to taps.
    for (int attempt = 0; attempt < 2; ++attempt) {
        mDriver.Tap({"Choice1"});
        mDriver.Tap({"Popup_DressBuy//btnClose"});
        mDriver.RunFor(1);
    }
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/pay_choice"), before);
    EXPECT_FALSE(*Choice::mServerResponse || Button(0)->mIsSelect);
    // The answer's "1+10" must not have been taken over, since nothing was bought.
    EXPECT_EQ(*Scene_Story::mCurrentFactorData, "-2");
}

TEST_F(Dialogue, TheCountdownStandsStillUntilEveryPauseHasEnded) {
    const auto timer = mSpeaker->GetComponentInChildren<ChoiceTimer>(Inactive::Include);
    int timeOuts = 0;
    timer->StartEvent(2, [&] { ++timeOuts; });
    // Pauses are counted: two set and one lifted leave one, so the 2 seconds do not run out
    // although 3 go by.
    for (const bool paused : {true, true, false}) timer->SetPaused(paused);
    mDriver.RunFor(3);
    EXPECT_EQ(timeOuts, 0);
    timer->SetPaused(false);
    // Slightly more than the full 2 seconds, which start to run once the last pause is lifted.
    mDriver.RunFor(2.2f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(Dialogue, AWatchedVideoOpensTheHintsOfThisScript) {
    CacheDataManager::Instance().userData()->userTitleInfoNewData->hint_yn = "N";
    Start(Row("A003", "Yes[/]No", kTwoAnswers));
    mDriver.Tap({"Answers/Hint"});
    mDriver.Tap({"btnVideo"});
    mDriver.Tap({"btnContinue"});
    // The badge takes its 10 from the "1+10" in the first answer's cell.
    mDriver.WaitUntil([] { return Shows({"+ 10", true}); }, "the badge");
    // Once the hints have been opened, the button just hides and shows them, with no further
    // video.
    mDriver.Tap({"Answers/Hint"});
    EXPECT_FALSE(Shows({"+ 10", true}));
    mDriver.Tap({"Answers/Hint"});
    EXPECT_TRUE(Shows({"+ 10", true}));
}

}  // namespace
}  // namespace quillmere::test
