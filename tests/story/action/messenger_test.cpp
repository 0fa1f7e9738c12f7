// The messenger's thread and its locked replies, played on their own.
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "standin/server/local_server.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/messenger/phone_messenger.h"
#include "tests/support/screens/action_stage_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

// These tests play single lines straight on the MA_14 action instead of loading a script, so state
// that the script would set, such as CurrentIdx, is set by hand where it matters.
class MessengerTest : public test::ActionStageTest {
protected:
    static Phone_MessengerScreen& Thread() {
        return Admin().GetAction<Phone_Messenger>("MA_14")->Messenger();
    }
    // SA_28 has six fields: text, picture, sender, an empty one, kind and face. Message("Here.",
    // 1, 0) gives "Here.[,][,]1[,][,]0[,]". Lines with a picture or a face are written out in the
    // tests.
    void Message(const std::string& text, int sender, int kind, const SubActions& more = {}) {
        SubActions line{{"SA_28", text + "[,][,]" + std::to_string(sender) + "[,][,]" +
                                      std::to_string(kind) + "[,]"}};
        // The extras follow SA_28 in the list, yet an SA_29 among them clears the thread before
        // the new bubble is made: the test of the newest twenty ends with one bubble, not none.
        line.insert(line.end(), more.begin(), more.end());
        Play("MA_14", line);
    }
    // Looks at the label's own switch and not at its parents, so the answer holds while the phone
    // is closed as well.
    static bool NamesItsSender(const Phone_Message& bubble) {
        return bubble.GetObject().FindDeep("Name")->IsActiveSelf();
    }
    static bool ShowsMessage(std::string_view key) {
        return test::Shows({drive::Target{ui::TextTranslator::Translate(key), true}});
    }
};

// Sender 102 with kind 1 is a received bubble, and sender 1 with kind 0 is the hero's. Bubbles 0
// and 1 form one run, and the hero's bubble 2 ends it, so 3 is named again.
TEST_F(MessengerTest, ARunOfBubblesFromOneSenderNamesItOnceAndReadMarksReachTheWholeThread) {
    Message("Still there?", 102, 1, {{"SA_29", "1"}});
    Message("Hello?", 102, 1);
    Message("Here.", 1, 0);
    Message("Good.", 102, 1);
    // Held by reference, so it follows the thread: the bubble that comes after the messenger was
    // closed is read below as bubbles[4].
    const auto& bubbles = Thread().Messages();
    ASSERT_EQ(bubbles.size(), 4u);
    EXPECT_TRUE(NamesItsSender(*bubbles[0]));
    EXPECT_FALSE(NamesItsSender(*bubbles[1]));
    EXPECT_TRUE(NamesItsSender(*bubbles[3])) << "the hero spoke in between";
    EXPECT_TRUE(test::Says("Cael"));

    // Closing does not empty the thread. The next line has no SA_29, so it adds a fifth bubble to
    // the four.
    End("MA_14");
    Message("Read?", 1, 0, {{"SA_46", "true"}});
    EXPECT_TRUE(bubbles[2]->IsChecked()) << "the hero's own bubble is read";
    // These are the three received bubbles. They must lack the Read object altogether, not merely
    // hide it.
    for (const std::size_t i : {0u, 1u, 3u}) {
        EXPECT_FALSE(bubbles[i]->IsChecked()) << i << ": a received bubble has no read mark";
        EXPECT_FALSE(bubbles[i]->GetObject().FindDeep("Read")) << i;
    }
    EXPECT_FALSE(bubbles[4]->IsChecked()) << "the line's own bubble comes after the marks";

    // Time for the bubbles to come in and settle before their places on screen are measured.
    mDriver.RunFor(1);
    const engine::Rect mark = engine::ScreenRect(*bubbles[2]->GetObject().FindDeep("Read"));
    const engine::Rect bubble = engine::ScreenRect(*bubbles[2]->GetObject().FindDeep("Bubble"));
    EXPECT_GT(mark.Center().x, bubble.Center().x) << "the mark stands at the bubble's end";
    EXPECT_LE(mark.Max().x, bubble.Max().x + 1) << "and not past the screen's edge";
}

TEST_F(MessengerTest, AReplysHintButtonStandsOnThePhonesScreenAndThenGoesBackToItsCorner) {
    Message("Still there?", 102, 1, {{"SA_29", "1"}});
    // Started as a task, because the line waits for a reply that this test never gives. Waiting
    // for its end would block.
    engine::TaskHandle replying = Admin().StartTask(Admin().GetAction("MA_14")->StartAction(
        Line("MA_14", {{"SA_28", "[,][,]1[,][,]0[,]"},
                       {"SA_5", "a[,][,]1+5[,][,][,][,]Here.[/]b[,][,]2+5[,][,][,][,]Gone."}})));
    mDriver.WaitUntil([] { return Shown("Choice2"); }, "the replies", 10);
    mDriver.RunFor(1);

    const auto hint = Admin().GetAction<Choice_Controller>("SA_5")->GetObject().FindDeep("Hint");
    const auto screen = Admin().GetAction<Phone_Messenger>("MA_14")->GetObject().FindDeep("Screen");
    ASSERT_TRUE(hint && screen && hint->IsActive());
    const engine::Rect button = engine::ScreenRect(*hint);
    // The overlap of two rectangles equals the button only if the whole button lies on the screen.
    EXPECT_EQ(engine::ScreenRect(*screen).Intersection(button), button)
        << "the hint button stands wholly on the phone's screen, clear of its edge";

    // The line is still waiting for its reply, so it is stopped before the choice is closed from
    // outside.
    replying.Stop();
    Run(Admin().GetAction<Choice_Controller>("SA_5")->EndChoice());
    // The same hint object is moved between parents, which is why the reference taken during the
    // choice can still be asked here.
    EXPECT_EQ(hint->Parent()->Name(), "HintInCorner");
}

// One bubble and 24 more make 25. Closing drops indexes 0 to 4, so the bubble at index 5, the
// sixth, becomes the front.
TEST_F(MessengerTest, ClosingTheMessengerKeepsItsNewestTwentyBubbles) {
    Message("first", 102, 1, {{"SA_29", "1"}});
    for (int i = 1; i < 25; ++i) Message("more " + std::to_string(i), 102, 1);
    // Kept from before the cut, so the check compares the bubble itself and not just its text.
    const auto sixth = Thread().Messages()[5];
    End("MA_14");
    ASSERT_EQ(Thread().MessageCount(), 20u);
    EXPECT_EQ(Thread().Messages().front(), sixth);
    // SA_29 begins a new thread, so the twenty kept bubbles go and only this one is left.
    Message("again", 102, 1, {{"SA_29", "1"}});
    EXPECT_EQ(Thread().MessageCount(), 1u) << "a new thread";
}

TEST_F(MessengerTest, AKeptThreadComesBackAsItWasLeftButForTheLineThatPlaysAgain) {
    State().CurrentIdx = 1;
    Message("Still breathing?", 102, 1, {{"SA_29", "1"}, {"SA_34", "Dispatch"}});
    State().CurrentIdx = 2;
    Play("MA_14", {{"SA_28", "[,]mphoto_service_stair[,]102[,][,]1[,]"}});
    State().CurrentIdx = 3;
    Message("", 1, 0);
    // The bubble was made with an empty text and gets its words from the reply, so the save has to
    // keep the reply apart from the line's text.
    Thread().Messages().back()->ShowReply("On my way.");
    State().CurrentIdx = 4;
    Message("Go.", 102, 1, {{"SA_46", "true"}});
    End("MA_14");
    // Going through JSON leaves only what a real save would hold, and the clearing below cannot
    // reach this copy.
    Data_Game saved = Data_Game::FromJson(State().ToJson());

    // As in a scene of its own: an empty thread, untitled.
    Thread().DeleteAllMessage();
    Thread().SetTitleText("");
    mDriver.Step();
    Run(Admin().GetAction("MA_14")->Restore(saved, Line("MA_14", {})));
    const auto& bubbles = Thread().Messages();
    ASSERT_EQ(bubbles.size(), 3u) << "line 4 plays again, and brings its own";
    EXPECT_TRUE(NamesItsSender(*bubbles[0]));
    EXPECT_EQ(bubbles[0]->mScriptText->GetText(), "Still breathing?");
    EXPECT_TRUE(bubbles[1]->GetObject().FindDeep("Image")) << "the photo";
    // The photo follows a bubble from the same sender 102, so the run has to be worked out again
    // on restoring, not just the bubbles.
    EXPECT_FALSE(NamesItsSender(*bubbles[1])) << "the same sender's run";
    EXPECT_EQ(bubbles[2]->Reply(), "On my way.");
    EXPECT_TRUE(bubbles[2]->IsChecked()) << "read";
    // Restored bubbles have to be fully visible as soon as Restore is done, with no entrance left
    // to play.
    for (const auto& bubble : bubbles) EXPECT_EQ(bubble->mCanvasgroup->Alpha(), 1);
    const auto phone = Admin().GetAction<Phone_Messenger>("MA_14")->GetObject().FindDeep("Phone");
    EXPECT_EQ(phone->FindDeep("ChatTitle")->GetComponent<engine::Text>()->GetText(), "Dispatch");

    // Restoring a second time must not add the saved bubbles again, which would make six.
    Run(Admin().GetAction("MA_14")->Restore(saved, Line("MA_14", {})));
    EXPECT_EQ(bubbles.size(), 3u) << "a thread that this scene shows is its own";
}

TEST_F(MessengerTest, LongTextsKeepToTheirBarsAndBoxesWhileALongBubbleScrolls) {
    std::string text;
    while (text.size() < 10'000) text += "A very long line from the server. ";
    // The generated text is measured at the label's scale factor, so it is divided by that before
    // it is compared with the label's size. One unit is allowed for rounding.
    const auto inside = [](engine::Text& label) {
        const engine::Vec2 drawn =
            label.Generate().Extents() / label.GenerationSettings().scaleFactor;
        const engine::Vec2 size = label.GetTransform().Size();
        return drawn.x <= size.x + 1 && drawn.y <= size.y + 1;
    };
    const auto phone = Admin().GetAction<Phone_Messenger>("MA_14")->GetObject().FindDeep("Phone");
    Message(text, 102, 1, {{"SA_29", "1"}, {"SA_34", text}});
    // The layout is worked out now, since the sizes below are read without another frame in
    // between.
    engine::Canvas::ForceUpdate();
    auto& title = *phone->FindDeep("ChatTitle")->GetComponent<engine::Text>();
    EXPECT_TRUE(title.GetText().ends_with("…"));
    EXPECT_TRUE(inside(title));
    const engine::Rect screen = engine::ScreenRect(*phone->FindDeep("Screen"));
    const engine::Rect back = engine::ScreenRect(*phone->FindDeep("Back"));
    EXPECT_TRUE(screen.Contains(back.Center())) << "the way back stays on the phone";
    // The thread treats length differently from the title: the title is cut with an ellipsis,
    // while the bubbles grow taller than the screen and scroll.
    EXPECT_GT(engine::ScreenRect(*phone->FindDeep("Bubbles")).height, screen.height)
        << "the bubble is whole, and the thread scrolls to it";

    End("MA_14");
    Play("MA_14", {{"SA_27", "1[,]1[,]" + text + "[,]" + text}});
    engine::Canvas::ForceUpdate();
    int cut = 0;
    for (const auto& label :
         phone->FindDeep("LockScreen")->GetComponentsInChildren<engine::Text>()) {
        // Skips hidden labels and those with other words, so only places that show the long text
        // are measured.
        if (!label->GetObject().IsActive() || !label->GetText().starts_with("A very")) continue;
        EXPECT_TRUE(inside(*label)) << label->GetObject().Path();
        // The comparison adds 1 for a label that was cut and 0 otherwise. Exactly two are
        // expected, so a box that left its text out would be noticed too.
        cut += label->GetText().ends_with("…");
    }
    EXPECT_EQ(cut, 2) << "the alarm's sender and its message";
}

// A bubble takes the tap itself, so the tap area is off while the thread shows. The lock screen
// has nothing of the kind and needs the area back.
TEST_F(MessengerTest, TheLockScreenAfterABubbleGivesTapsBackToTheStory) {
    Message("Still there?", 102, 1, {{"SA_29", "1"}});
    EXPECT_FALSE(Shown("TapArea")) << "the thread takes the taps";
    Play("MA_14", {{"SA_27", "1[,]1[,]Dispatch[,]Still breathing?"}});
    EXPECT_TRUE(Shown("TapArea")) << "nothing else on the lock screen would move the story on";
}

TEST_F(MessengerTest, LockScreenBoxesAddUpTheirCountsUntilTheMessengerCloses) {
    // Reads whether a box is on, then its count, title and text. The search starts at the
    // messenger, and a box that is switched off is expected to be found as well.
    const auto box = [](const char* name) {
        const auto object = engine::FindObject("Phone_Messenger")->FindDeep(name);
        const auto text = [&](const char* part) {
            return object->FindDeep(part)->GetComponent<engine::Text>()->GetText();
        };
        return std::tuple(object->IsActiveSelf(), text("Count"), text("Title"), text("Text"));
    };
    // The first field picks the box, 1 for Chats and 3 for Calls, and the second adds to its
    // count. Here 98 + 5 = 103 is shown as "+99", and -2 keeps the title "Dispatch".
    const float took = Play("MA_14", {{"SA_27",
                                       "1[,]98[,]Dispatch[,]Still breathing?[/]"
                                       "3[,]1[,]Cael[,]Missed call[/]1[,]5[,]-2[,]Answer me."}});
    EXPECT_EQ(box("Chats"), std::tuple(true, "+99", "Dispatch", "Answer me."));
    EXPECT_EQ(box("Calls"), std::tuple(true, "1", "Cael", "Missed call"));
    EXPECT_FALSE(std::get<0>(box("Notices")));
    // Play returns the seconds the line took. The second entry for the same box adds its own way
    // out and in.
    EXPECT_GE(took, 0.3f) << "the chats box went out and in again";

    End("MA_14");
    EXPECT_FALSE(std::get<0>(box("Chats")));
    // The count starts over after closing and shows 2, while -2 in both text fields still brings
    // back the title and text from before.
    Play("MA_14", {{"SA_27", "1[,]2[,]-2[,]-2"}});
    EXPECT_EQ(box("Chats"), std::tuple(true, "2", "Dispatch", "Answer me."));
}

// An SA_47 with nothing in its fields is no lock: no request, no button and no new bubble, only a
// pause of at least 0.15 seconds. The next message then plays as usual.
TEST_F(MessengerTest, AnEmptyLockGoesOnWithoutAButtonOrARequest) {
    Message("Still there?", 102, 1, {{"SA_29", "1"}});
    const float took = Play("MA_14", {{"SA_28", "[,][,]102[,][,]1[,]"}, {"SA_47", "[,][,][,]"}});
    EXPECT_GE(took, 0.15f);
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/lock_chapter"), 0);
    EXPECT_FALSE(test::Shows({"btnUnlock"})) << "nothing to unlock";
    EXPECT_EQ(Thread().MessageCount(), 1u) << "the thread as it was";
    Message("Go on.", 102, 1);
    EXPECT_FALSE(test::Shows({"btnUnlock"}));
}

TEST_F(MessengerTest, AnEmptyReplyOrTipAsksForNothingAndTheBubbleComesInAsAnyOther) {
    Message("On my way.", 1, 0, {{"SA_29", "1"}, {"SA_5", ""}, {"SA_24", ""}});
    ASSERT_EQ(Thread().MessageCount(), 1u);
    EXPECT_EQ(Thread().Messages().back()->mCanvasgroup->Alpha(), 1) << "it came in";
    EXPECT_TRUE(test::Says("On my way."));
    EXPECT_FALSE(ShowsMessage("{ERROR_GAME_LINE}"));
    EXPECT_FALSE(Shown("Choice1")) << "no reply to choose";
    EXPECT_FALSE(Shown("WaitSend")) << "nobody types";
    // A bubble is there to be tapped, so the line must not ask to go on by itself, unlike the line
    // without a bubble in the next test.
    EXPECT_FALSE(Admin().mMoveNext) << "the thread waits for its tap";
}

// Kind 2 makes no bubble. With nothing in the thread to tap and the tap area off, the story would
// stand still unless the line set mMoveNext.
TEST_F(MessengerTest, ALineThatMakesNoBubbleOnAnEmptyThreadGoesOnByItself) {
    Message("Who is this?", 102, 2, {{"SA_29", "1"}});
    EXPECT_EQ(Thread().MessageCount(), 0u);
    EXPECT_FALSE(Shown("TapArea"));
    EXPECT_TRUE(Admin().mMoveNext) << "no bubble to tap, and no tap area";
}

TEST_F(MessengerTest, ABubbleFilledAgainByAnotherSenderKeepsNoneOfTheFirstFace) {
    Play("MA_14", {{"SA_28", "Hi.[,][,]102[,][,]1[,]dispatch_face"}, {"SA_29", "1"}});
    ASSERT_EQ(Thread().MessageCount(), 1u);
    // Taken before the second line, which has to fill this same bubble again. A picture left in it
    // would show the wrong sender.
    const auto face = Thread().Messages().front()->GetObject().FindDeep("Face");
    ASSERT_TRUE(face->GetComponent<engine::Image>()->GetSprite()) << "the line names a face";

    // A line of another kind makes no bubble, and fills the last one again.
    Play("MA_14", {{"SA_28", "It's me.[,][,]1[,][,]2[,]"}});
    ASSERT_EQ(Thread().MessageCount(), 1u);
    EXPECT_TRUE(face->IsActiveSelf()) << "another sender is named";
    EXPECT_FALSE(face->GetComponent<engine::Image>()->GetSprite()) << "not the first sender's";
}

TEST_F(MessengerTest, ALockWithoutItsDateIsAskedAFewTimesAndThenLeavesWithAMessage) {
    mDriver.AllowError("release date");
    // The fault covers ten requests, more than the three tries expected, so no try gets a proper
    // answer and the limit itself ends the line.
    mDriver.AddFault("usergame/lock_chapter", "status:1", 10);
    Message("", 102, 1, {{"SA_47", "UlvoStoryScenario_1_2[,]Main_Lock_2_1[,]"}});
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/lock_chapter"), 3);
    EXPECT_TRUE(ShowsMessage("{ERROR_GAME_LINE}"));
    EXPECT_TRUE(Shown("TapArea")) << "the tap area is back";
}

TEST_F(MessengerTest, AFailedLockLeavesWithAMessageInsteadOfWaitingForever) {
    mDriver.AllowError("3001");
    mDriver.AddFault("usergame/lock_chapter", "status:3001");
    // Started as a task, since the line cannot end until the error message is closed by the tap
    // below.
    const engine::TaskHandle line = Admin().StartTask(Admin().GetAction("MA_14")->StartAction(
        Line("MA_14", {{"SA_28", "[,][,]102[,][,]1[,]"},
                       {"SA_47", "UlvoStoryScenario_1_2[,]Main_Lock_2_1[,]"}})));
    mDriver.Tap(test::kErrorOk);
    // The handle turns false once the task is over, which tells a line that has ended from one
    // that still waits.
    mDriver.WaitUntil([&] { return !line; }, "the line to end");
    // A refused request is sent once, whereas an answer without a date, in the test above, is
    // asked for three times.
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/lock_chapter"), 1);
    EXPECT_TRUE(ShowsMessage("{ERROR_GAME_LINE}"));
}

TEST_F(MessengerTest, AnEmoticonShowsWithoutAPlateAndChangesItsFrameEveryHalfSecond) {
    Play("MA_14", {{"SA_28", "[,]emoticon_star_1[,]102[,][,]1[,]"}, {"SA_29", "1"}});
    const auto& bubble = Thread().Messages().back()->GetObject();
    // Only the plate's image is switched off. The Bubble object stays, so it can still be found.
    EXPECT_FALSE(bubble.FindDeep("Bubble")->GetComponent<engine::Image>()->IsEnabled());
    EXPECT_FALSE(bubble.FindDeep("Line")->IsActiveSelf()) << "no text";
    const auto emoticon = bubble.GetComponentInChildren<Phone_Emoticon>();
    ASSERT_TRUE(emoticon);
    const auto first = emoticon->mImage->GetSprite();
    // Frames change at 0.5, 1.0 and 1.5 seconds. At 0.55 the second one shows, and one second
    // later, at 1.55, the third change has led back to the first.
    mDriver.RunFor(0.55f);
    const auto second = emoticon->mImage->GetSprite();
    EXPECT_NE(first, second);
    mDriver.RunFor(1.0f);
    EXPECT_EQ(emoticon->mImage->GetSprite(), first) << "three frames, and round again";
}

TEST_F(MessengerTest, APhotoShowsItsPictureAndOneThatNoBundleHoldsTheBuiltInPlaceholder) {
    // An empty name gives the built-in placeholder, whose name the second case then expects.
    const auto placeholder = session::AssetManager::Instance().getSprite("");
    ASSERT_TRUE(placeholder);
    // The table keeps a bare pointer into the placeholder's name, so the placeholder has to live
    // until the loop is done.
    const std::pair<const char*, const char*> cases[] = {
        {"mphoto_service_stair", "mphoto_service_stair"},
        {"mphoto_never_delivered", placeholder->Name().c_str()},
    };
    for (const auto& [photo, shown] : cases) {
        // SA_29 begins a new thread each round, so the last bubble is the one from this case.
        Play("MA_14", {{"SA_28", std::string("[,]") + photo + "[,]102[,][,]1[,]"}, {"SA_29", "1"}});
        const auto image = Thread().Messages().back()->GetObject().FindDeep("Image");
        ASSERT_TRUE(image) << photo;
        const auto& picture = image->GetComponent<engine::Image>()->GetSprite();
        ASSERT_TRUE(picture) << photo << ": never a plain square";
        EXPECT_EQ(picture->Name(), shown) << photo;
    }
}

TEST_F(MessengerTest, AWaitThatEndsWhileShownClearsItsCountdownAndFreesItsWayOn) {
    const engine::TaskHandle line = Admin().StartTask(Admin().GetAction("MA_14")->StartAction(
        Line("MA_14", {{"SA_28", "[,][,]102[,][,]1[,]"},
                       {"SA_47", "UlvoStoryScenario_1_2[,]Main_Lock_2_1[,]"}})));
    // The text stops after the tens of the seconds, so any moment from 01:29:50 to 01:29:59
    // matches and the test does not depend on one exact second.
    mDriver.WaitUntil(
        [] { return test::Says(ui::TextTranslator::Translate("{GAME_3}") + " 01:29:5"); },
        "the countdown");
    EXPECT_TRUE(test::Shows({"btnUnlock//PriceBox/Price"}));
    auto& store = session::Store();
    // Two hours are more than the wait of about an hour and a half, so it runs out while the
    // countdown is on screen.
    store.SetServerTimestamp(store.serverTimestamp() + 2 * 3600);
    mDriver.RunFor(0.5f);
    EXPECT_FALSE(test::Says(ui::TextTranslator::Translate("{GAME_3}") + " 01:29:5"))
        << "the countdown is cleared";
    EXPECT_FALSE(test::Shows({"btnUnlock//PriceBox/Price"})) << "no price on the way on";
    // The end of the wait only frees the button. The line itself goes on running until the player
    // taps.
    EXPECT_TRUE(line) << "it still waits for the tap";
}

TEST_F(MessengerTest, AWaitAlreadyOverShowsTheTypingBoxWithoutACountdown) {
    const auto locked = Line("MA_14", {{"SA_28", "[,][,]102[,][,]1[,]"},
                                       {"SA_47", "UlvoStoryScenario_1_2[,]Main_Lock_2_1[,]"}});
    // The wait starts when it is first asked for.
    Run([]() -> engine::Task<> {
        co_await net::NetworkManager::Instance().LockChapter("Main_Lock_2_1");
    }());
    // The wait began with the request above, so after two hours it is over before the line asks
    // for it.
    mDriver.MoveClock(std::chrono::hours(2));
    const engine::TaskHandle again =
        Admin().StartTask(Admin().GetAction("MA_14")->StartAction(locked));
    // The answer to a wait that is over is stored as -1, so this shows that the reply has arrived
    // before the box is looked at.
    mDriver.WaitUntil([] { return session::Store().release_lock_date == -1; }, "the answer");
    mDriver.RunFor(1);
    const auto box = engine::FindObject("WaitReceive");
    ASSERT_TRUE(box && box->IsActive());
    EXPECT_EQ(box->Find("Time")->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_TRUE(test::Shows({"btnUnlock//PriceBox/Price"})) << "the price stays as it was set";
    EXPECT_TRUE(again);
}

// Needs no scene, so it does without the fixture. Hours are not wrapped at 24, so 25 * 3600 gives
// "25:00:00". 3600 + 61 is one hour, one minute and one second, and a negative rest is shown as
// zero.
TEST(MessengerCountdown, ShowsTheWholeHoursOfAWaitOfADayOrMore) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {25 * 3600, "25:00:00"}, {3600 + 61, "01:01:01"}, {59, "00:00:59"}, {-4, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RemainingText(seconds), text) << seconds;
}

}  // namespace
}  // namespace quillmere::action
