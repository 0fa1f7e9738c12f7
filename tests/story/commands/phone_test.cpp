/*
 * Plays single script rows on the phone screens, the calls and the first-person conversation,
 * inside a running sample chapter, and checks what the screens show. The base fixture brings the
 * story up, creates a messenger command and keeps the command under test in mEvent, through which
 * Play and End work. Derived fixtures and some tests create another command and point mEvent at it
 * first. A command is handed a row to start and later the row that follows it, which decides
 * whether it stays open or closes. Many cases run on one command and build on the state that
 * earlier rows left.
 */
#include <optional>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/mesh_effects.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "story/classic/overlays/popup_back_log.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/story_data.h"
#include "story/commands/choice/choice_hint.h"
#include "story/commands/dialogue/speaker_character.h"
#include "story/commands/firstperson/first_person_conversation_line.h"
#include "story/commands/firstperson/fpc_boxes.h"
#include "story/commands/phone/alarm_line.h"
#include "story/commands/phone/alarm_screen.h"
#include "story/commands/phone/call_screen_line.h"
#include "story/commands/phone/messenger_line.h"
#include "story/commands/phone/phone_call_line.h"
#include "story/commands/phone/phone_message.h"
#include "story/tables/characters/character_table.h"
#include "support/engine/world_test.h"
#include "support/screens/story.h"
#include "ui/text/text_ex.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using classic::Scene_Story;
using Kind = Enums::eStoryPrefabType;

/// Hands rows of its own to the phone, inside the sample chapter.
class Phone : public ::testing::Test {
protected:
    // The chapter's current row is left to finish first, so that it does not run alongside the
    // rows of the test. The scene must exist by then, since the command is created in its line
    // panel.
    Phone() {
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, 1);
        AwaitRowFinished(mDriver);
        Scene_Story& scene = **Scene_Story::mSceneStory;
        mPhone =
            scene.NewEvent(Kind::MessengerLine, scene.mLinePanel)->GetComponent<MessengerLine>();
        mEvent = mPhone;
    }

    // A kind of 1 gives a received bubble and 0 a sent one. Int_1 is the character, 0 by default,
    // so the name in String_2 is what tells the senders apart.
    static classic::ScriptRow Row(std::string code, int kind = 1, std::string sender = "Sion") {
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = std::move(code);
        row->Int_1 = 0;
        row->Int_2 = kind;
        row->String_1 = "Kitten news.";
        row->String_2 = std::move(sender);
        return row;
    }
    void Play(classic::ScriptRow row) {
        mEvent->StartEvent(std::move(row));
        Settle();
    }
    // The next row matters to the command: with one of its own code it stays open for it, while
    // A001, which is not its own, makes it close and clean up.
    void End(classic::ScriptRow next) {
        mEvent->EndEvent(std::move(next));
        Settle();
    }
    // Reads mEvent anew on each check, so it follows whichever command the test has put there. A
    // command that never finishes fails the wait instead of hanging the test.
    void Settle() {
        mDriver.WaitUntil([&] { return !mEvent->mIsPlaying; }, "the command", 20);
    }
    /// Whether each bubble of the thread shows its sender's name, "-" for a sent one.
    std::string NamesShown() const {
        // Gives one character for each bubble, in thread order: "N.-" is a named bubble, one whose
        // name is hidden, and a sent one.
        std::string shown;
        for (const auto& message : mPhone->mMessenger->Messages()) {
            const auto received = message->GetComponent<ReceiveMessage>();
            shown += !received ? '-' : received->mNameText->IsActiveSelf() ? 'N' : '.';
        }
        return shown;
    }
    // Counts in the back log's BackLogType_A entries alone, hidden ones included, as the log need
    // not be open. It counts matching labels, so tests compare with a count taken before or use a
    // text that occurs nowhere else.
    int ReaderLines(const std::string& text) const {
        int found = 0;
        const auto log = (*Scene_Story::mStoryPopupManager)->Popup_BackLog;
        for (const auto& entry :
             log->GetComponentsInChildren<classic::BackLogType_A>(Inactive::Include)) {
            for (const auto& label : entry->GetComponentsInChildren<Text>(Inactive::Include)) {
                found += label->GetText() == text;
            }
        }
        return found;
    }

    drive::Driver mDriver;
    Ref<MessengerLine> mPhone;
    Ref<classic::StoryEvent> mEvent;
};

TEST_F(Phone, ARunOfBubblesFromOneSenderIsNamedOnce) {
    for (const auto& row : {Row("C002"), Row("C002"), Row("C002", 0), Row("C002"),
                            Row("C002", 1, "Doyun"), Row("C002")}) {
        Play(row);
        End(Row("C002"));
    }
    // The second bubble follows one from the same sender and loses its name. The reader's own
    // bubble breaks the run, so Sion is named again after it, then Doyun as a new sender, and Sion
    // once more after him.
    EXPECT_EQ(NamesShown(), "N.-NNN");
}

TEST_F(Phone, AClearedThreadHoldsTheNewBubbleAloneWithItsName) {
    Play(Row("C002"));
    End(Row("C002"));
    auto clearing = Row("C002");
    // Int_4 clears the thread before the bubble is added. The sender is the same as before, so a
    // name that is still shown proves that the run was forgotten along with the old bubble.
    clearing->Int_4 = 1;
    Play(clearing);
    EXPECT_EQ(NamesShown(), "N");
    EXPECT_EQ(mPhone->mMessenger->mCurrentMessage, mPhone->mMessenger->Messages().back());
}

TEST_F(Phone, ABubbleFromAnUnknownSenderOrOfAnUnknownKindStillArrives) {
    mDriver.AllowError("there is no character 77");
    mDriver.AllowError("has no bubble of kind 5");
    auto stranger = Row("C002");
    // The unknown character still has the name from String_2, which is shown, and gets a stock
    // face. The unknown kind arrives as a bubble without a received part, hence the dash.
    stranger->Int_1 = 77;
    Play(stranger);
    End(Row("C002"));
    auto odd = Row("C002", 5);
    Play(odd);
    EXPECT_EQ(NamesShown(), "N-");
    const Ref<Object> face = mPhone->mMessenger->Messages().front()->GetObject().FindDeep("Face");
    EXPECT_EQ(face->GetComponent<Image>()->GetSprite()->Name(), "phone_talk_c0");
}

TEST_F(Phone, PuttingThePhoneAwayKeepsTheTwentyNewestBubbles) {
    for (int i = 0; i < 23; ++i) {
        Play(Row("C002"));
        // The first 22 bubbles are followed by another message, which keeps the phone open. The
        // last is followed by A001, and only then is the thread cut from 23 to 20.
        End(Row(i == 22 ? "A001" : "C002"));
    }
    EXPECT_EQ(mPhone->mMessenger->Messages().size(), 20u);
    EXPECT_TRUE(mPhone->mOffGo);
}

TEST_F(Phone, APickedAnswerFillsTheSentBubbleAsTheReadersOwnLine) {
    auto asking = Row("C002", 0);
    // The sent bubble has no text of its own; it waits for one of the two answers in String_3.
    // String_4 holds their targets in the same order.
    asking->String_1 = tables::kNotSet;
    asking->String_3 = "Call her Bell.[/]Call her Chapter Twelve.";
    asking->String_4 =
        "UlvoStoryScenario_1_2[,]-2[,]3+5[,]-2[,]-2[,]-2[/"
        "]UlvoStoryScenario_1_3[,]-2[,]-2[,]-2[,]-2[,]-2";
    Play(asking);
    const Ref<PhoneMessage> bubble = mPhone->mMessenger->mCurrentMessage;
    ASSERT_EQ(bubble->GetPhoneChoiceList().size(), 2u);
    EXPECT_TRUE(mPhone->mNotUseAutoPlay);
    const int before = ReaderLines("Call her Bell.");
    // Sets the pick directly on the answer, without a press; End then finds it and settles it.
    bubble->GetPhoneChoiceList()[0]->mIsSelect = true;

    auto overlay = Row("C002");
    overlay->String_7 = "0/0/0";
    // Ending the row writes the picked text into the bubble, adds it to the log once and drops the
    // answers, all before the next row starts.
    End(overlay);
    EXPECT_EQ(bubble->GetComponentInChildren<ui::TextEx>(Inactive::Include)->GetText(),
              "Call her Bell.");
    EXPECT_EQ(ReaderLines("Call her Bell."), before + 1);
    EXPECT_TRUE(bubble->GetPhoneChoiceList().empty());
    // The overlay row's own end must not settle the answers a second time.
    Play(overlay);
    End(Row("A001"));
    EXPECT_EQ(ReaderLines("Call her Bell."), before + 1);
}

// The answer is picked and the row ended with no pause between, so a hint that is still on its way
// has no bubble with answers left to belong to.
TEST_F(Phone, AQuickAnswerLeavesNoHintOnTheBubble) {
    auto asking = Row("C002", 0);
    asking->String_3 = "Yes[/]No";
    asking->String_4 =
        "UlvoStoryScenario_1_2[,]-2[,]1+10[,]-2[,]-2[,]-2[/"
        "]UlvoStoryScenario_1_3[,]-2[,]1-5[,]-2[,]-2[,]-2";
    Play(asking);
    const Ref<PhoneMessage> bubble = mPhone->mMessenger->mCurrentMessage;
    ASSERT_TRUE(bubble->GetPhoneChoiceList().at(0)->mUseHint);
    bubble->GetPhoneChoiceList()[0]->mIsSelect = true;
    End(Row("C002"));
    // Gives a hint that comes late the time to show itself before the check.
    mDriver.RunFor(2);
    // The hint object belongs to the phone and is used again, so it must be hidden and no longer
    // sit under the answered bubble.
    const auto hint = mPhone->GetComponentInChildren<Choice_Hint>(Inactive::Include);
    EXPECT_FALSE(hint->GetObject().IsActiveSelf());
    EXPECT_FALSE(hint->GetObject().IsWithin(bubble->GetObject()));
}

// An entry names a box and how many notifications it adds. The counts run on from case to case:
// 98, then 99, and then 100, which is shown as +99. The entry that is only -2 adds nothing.
TEST_F(Phone, TheLockScreenCountsNotificationsUpTo99) {
    const struct {
        std::string entries, count;
    } cases[] = {{"1[,]98[,]Sion[,]Awake?", "98"},
                 {"1[,]1[,]-2[,]-2", "99"},
                 {"1[,]1[,]-2[,]-2[/]-2", "+99"}};
    for (const auto& [entries, count] : cases) {
        auto row = Row("C001");
        row->String_1 = "7:42";
        row->String_2 = entries;
        Play(row);
        // Followed by another lock screen row, the box keeps its count, which the next case relies
        // on.
        End(Row("C001"));
        const Ref<AlarmBox> box = mPhone->mAlarmScreen->mAlarmBoxes.at(1);
        EXPECT_TRUE(box->IsActiveSelf());
        EXPECT_EQ(box->GetComponentInChildren<Text>()->GetText(), count) << entries;
    }
    auto ferry = Row("C001");
    ferry->String_2 = "0[,]1[,]Ferry[,]On time.";
    Play(ferry);
    const Ref<Object> shown = mPhone->mAlarmScreen->mAlarmBoxes.at(0)->GetObject();
    // A box that has just received something becomes the last child of its parent.
    EXPECT_EQ(shown->SiblingIndex(), shown->Parent()->ChildCount() - 1);
    End(Row("A001"));
    // Closing the phone, unlike going on to another lock screen row, sets the count back to zero.
    EXPECT_EQ(mPhone->mAlarmScreen->mAlarmBoxes.at(1)->mCurrentPushCount, 0);
}

/// Hands rows of its own to the call screen, inside the sample chapter.
class Call : public Phone {
protected:
    // The base constructor has already brought up the story. Pointing mEvent at the call screen
    // makes the inherited Play and End work on it and not on the messenger.
    Call() {
        Scene_Story& scene = **Scene_Story::mSceneStory;
        mCall =
            scene.NewEvent(Kind::CallScreenLine, scene.mLinePanel)->GetComponent<CallScreenLine>();
        mEvent = mCall;
    }
    // Int_2 picks the side that speaks, and Int_4 set to 1 starts the timer again from zero. The
    // line itself is the one that Row gives.
    static classic::ScriptRow Talk(int side, int restartsTimer = 0) {
        auto row = Row("C007");
        row->Int_1 = 2;
        row->Int_3 = 2;
        row->Int_2 = side;
        row->Int_4 = restartsTimer;
        return row;
    }

    Ref<CallScreenLine> mCall;
};

TEST_F(Call, TheTimerCountsFromTheCommandUntilARowRestartsIt) {
    // The time passes before the first row is played, so a value of at least five shows that the
    // timer started with the command and not with its first row.
    mDriver.RunFor(5);
    Play(Talk(0));
    EXPECT_GE(mCall->mElapsedSeconds, 5);
    End(Talk(1));
    Play(Talk(1, 1));
    // The second row asks for a restart. Without one the timer would still hold the five seconds
    // and more from before.
    EXPECT_LT(mCall->mElapsedSeconds, 2);
    mDriver.RunFor(3);
    EXPECT_EQ(mCall->mTimeText->GetText(), "00:03");
    // Closing the call sets the clock text back, so the next call does not open on the time of
    // this one.
    End(Row("A001"));
    EXPECT_EQ(mCall->mTimeText->GetText(), "00:00");
    EXPECT_EQ(mCall->mCallScreenState, CallScreenLine::CallScreenState::None);
    EXPECT_TRUE(mCall->mOffGo);
}

TEST_F(Call, AnUnsetLineEmptiesItsBoxAndABlankOneLeavesIt) {
    const auto shown = [&] {
        return mCall->GetObject()
            .FindDeep("Box0")
            ->FindDeep("Line")
            ->GetComponent<ui::TextEx>()
            ->GetText();
    };
    // The order matters: the blank line must leave the text of the case before it, and the unset
    // one must then clear that same text.
    const struct {
        std::string line;
        std::string shows;
    } cases[] = {{"Are you still there?", "Are you still there?"},
                 {"   ", "Are you still there?"},
                 {tables::kNotSet, ""}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto row = Talk(0);
        row->String_1 = cases[i].line;
        // The row before is ended with the row that comes next, so the call stays open between
        // cases and keeps its box.
        if (i > 0) End(row);
        Play(row);
        EXPECT_EQ(shown(), cases[i].shows) << "'" << cases[i].line << "'";
    }
    End(Row("A001"));
}

// String_4 holds the script for answering and, after [/], the one for declining. With one script
// the decline button is dead and the case answers; with two it declines and must land in the
// second script.
TEST_F(Call, AnIncomingCallDeclinesOnlyWhereItHasASecondScript) {
    const struct {
        std::string targets;
        bool declines;
    } cases[] = {{"UlvoStoryScenario_1_2", false},
                 {"UlvoStoryScenario_1_2[/]UlvoStoryScenario_1_3", true}};
    for (const auto& [targets, declines] : cases) {
        auto ringing = Row("C005");
        ringing->Int_1 = 2;
        ringing->String_4 = targets;
        Play(ringing);
        EXPECT_TRUE(mCall->mNotUseAutoPlay);
        EXPECT_EQ(mCall->mCallNo->IsInteractable(), declines) << targets;
        (declines ? mCall->mCallNo : mCall->mCallYes)->Press();
        mDriver.WaitUntil(
            [&] {
                return Scene_Story::mStoryInfo->StoryXmlName ==
                       (declines ? "UlvoStoryScenario_1_3" : "UlvoStoryScenario_1_2");
            },
            "the jump");
        // Once a choice is made the answer button goes dead as well, even when the other one was
        // pressed, so a call cannot be settled twice.
        EXPECT_FALSE(mCall->mCallYes->IsInteractable());
        Settle();
    }
}

TEST_F(Call, AnOutgoingCallGoesOnByItself) {
    auto calling = Row("C004");
    calling->Int_1 = 2;
    // Started directly because Play would wait until the row is over, and the point here is the
    // state while it still rings.
    mCall->StartEvent(calling);
    mDriver.RunFor(2);
    EXPECT_TRUE(mCall->mIsPlaying);
    // Only the start of the text is compared, so whatever follows those words is left open.
    EXPECT_TRUE(mCall->mCallText->GetText().starts_with("Outgoing Call"));
    // Both buttons stay where they are, and neither answers.
    EXPECT_TRUE(mCall->mCallYes->IsActive());
    EXPECT_FALSE(mCall->mCallYes->IsInteractable() || mCall->mCallNo->IsInteractable());
    Settle();
    // The row finishes with no press at all and asks the scene to move on by itself, while the
    // screen stays in its calling state.
    EXPECT_TRUE(*Scene_Story::mAutoClick);
    EXPECT_EQ(mCall->mCallScreenState, CallScreenLine::CallScreenState::Calling);
}

TEST_F(Phone, AnAlarmTakesItsAnimationFromItsIconAndKeepsTheLastIconWithoutOne) {
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto alarm = scene.NewEvent(Kind::AlarmLine, scene.mLinePanel)->GetComponent<AlarmLine>();
    mEvent = alarm;
    // Icon 0 plays animation A and icon 2 plays C. The row with -2 has no icon and plays C again
    // from the one before, although closing has put the animation back to B in between; so it is
    // the icon that is remembered, not the letter.
    const struct {
        int icon;
        std::string letter;
    } cases[] = {{0, "A"}, {2, "C"}, {-2, "C"}, {3, "C"}};
    for (const auto& [icon, letter] : cases) {
        auto row = Row("C006");
        row->Int_1 = icon;
        Play(row);
        EXPECT_EQ(alarm->mCurrentAnimType, letter) << icon;
        End(Row("A001"));
        EXPECT_EQ(alarm->mCurrentAnimType, "B");
        EXPECT_TRUE(alarm->mOffGo);
    }
}

TEST_F(Phone, ASplitCallOpensOnceAndEmptiesBothHalvesWhenItCloses) {
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto call =
        scene.NewEvent(Kind::PhoneCallLine, scene.mLinePanel)->GetComponent<PhoneCallLine>();
    mEvent = call;
    // Character 1 is the left party and 3 the right one, and Int_3 says which side speaks.
    // String_6 starts unset so that the test can see what the command puts there.
    const auto Speaks = [](int side) {
        auto row = Row("C009");
        row->Int_1 = 1;
        row->Int_2 = 3;
        row->Int_3 = side;
        row->String_3 = "3";
        row->String_6 = tables::kNotSet;
        return row;
    };
    // Kept in a variable because the command writes into the row: playing it turns the unset
    // String_6 into 1/1.
    const auto first = Speaks(1);
    Play(first);
    EXPECT_TRUE(call->mSetObject);
    EXPECT_EQ(first->String_6, "1/1");
    EXPECT_EQ(call->mLeftCharacter->id(), 1);
    EXPECT_EQ(call->mRightCharacter->id(), 3);
    // The next row belongs to the same call, so the screen is not closed and the third row finds
    // it already set up.
    End(Speaks(0));
    Play(Speaks(0));
    EXPECT_TRUE(call->mSetObject);
    End(Row("A001"));
    EXPECT_FALSE(call->mSetObject);
    EXPECT_TRUE(call->mOffGo);
    EXPECT_EQ(call->mLeftCharacter->id(), classic::CharacterBase::kNoCharacter);
    EXPECT_EQ(call->mRightCharacter->id(), classic::CharacterBase::kNoCharacter);
}

TEST_F(Phone, ASplitCallsMaterialCellChangesOnlyTheHalvesThatItNames) {
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto call =
        scene.NewEvent(Kind::PhoneCallLine, scene.mLinePanel)->GetComponent<PhoneCallLine>();
    mEvent = call;
    const auto Looks = [&] {
        // Sorts the material by its name into holo and plain. A name of neither kind is returned
        // as it is, so that a failed check shows which material was used.
        const auto look = [](const Ref<SpeakerCharacter>& half) -> std::string {
            const auto used = half->material();
            if (!used) return "none";
            if (used->Name().find("Holographic") != std::string::npos) return "holo";
            return used->Name().find("Default") != std::string::npos ? "plain" : used->Name();
        };
        return look(call->mLeftCharacter) + "/" + look(call->mRightCharacter);
    };
    // Each row of one call in turn: its material cell, and the looks of the left party (1) and
    // the right party (3) after it.
    const struct {
        std::string cell;
        std::string looks;
    } rows[] = {
        {"1, 1", "holo/plain"},
        {"-2", "holo/plain"},  // names nobody: both keep what they have
        {"3,1", "holo/holo"},
        {"1, 7", "plain/holo"},  // names a material that does not exist
        {"11, 1[/]3, 0", "plain/plain"},
    };
    // All rows run in a single call, so each result depends on those before it: the third row
    // changes the right half and leaves the left holographic from the first. In the last, 11 names
    // nobody in the call and must not be read as 1, while 3 goes back to plain.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto row = Row("C009");
        row->Int_1 = 1;
        row->Int_2 = 3;
        row->Int_3 = 0;
        row->String_3 = "3";
        row->String_6 = tables::kNotSet;
        row->String_8 = rows[i].cell;
        // Ended with the following row and not with A001, since closing would empty the halves and
        // lose the looks carried over.
        if (i > 0) End(row);
        Play(row);
        EXPECT_EQ(Looks(), rows[i].looks) << rows[i].cell;
    }
    End(Row("A001"));
}

/// Hands rows of its own to the first-person conversation, inside the sample chapter.
class FirstPerson : public Phone {
protected:
    FirstPerson() {
        Scene_Story& scene = **Scene_Story::mSceneStory;
        mLine = scene.NewEvent(Kind::FirstPersonConversationLine, scene.mLinePanel)
                    ->GetComponent<FirstPersonConversationLine>();
        mEvent = mLine;
    }
    // Stage entries are split by [/] and start with the character and its place; the talker cell
    // starts with the character who speaks. A box of 0 is the plain text box and 1 the one with a
    // portrait. String_2 is unset, so no name is given by the row itself.
    static classic::ScriptRow Says(std::string stage, std::string talker, int box = 0) {
        auto row = Row("A017");
        row->String_2 = tables::kNotSet;
        row->String_5 = std::move(stage);
        row->String_6 = std::move(talker);
        row->Int_1 = box;
        row->Int_6 = 0;
        return row;
    }
    /// The characters on the stage, by slot, 0 for an empty one.
    std::string Stage() const {
        // Reads the slots in order: "230" is character 2 in the first slot, 3 in the second and an
        // empty third. This is unambiguous only for characters with one digit, as used here.
        std::string shown;
        for (const auto& slot : mLine->mCharacters) {
            shown += slot->IsFree() ? "0" : std::to_string(slot->mCurrentCharacterTable->idx);
        }
        return shown;
    }

    Ref<FirstPersonConversationLine> mLine;
};

TEST_F(FirstPerson, CharactersComeStayAndGoAsTheRowsNameThem) {
    Play(Says("2[,]0[,]-2[,]-200,0[,]1[/]3[,]1[,]-2[,]200,0[,]1", "3[/]-2"));
    EXPECT_EQ(Stage(), "230");
    EXPECT_TRUE(mLine->isTextBoxActive());
    // The next row no longer lists character 2, who therefore leaves while this row ends.
    // Character 3 is listed in both and keeps the second slot, which gives 030 and not 300.
    End(Says("3[,]2[,]-2[,]0,0[,]1", "3[/]-2"));
    // The one who goes needs time to get off the stage before the slot reads as free.
    mDriver.RunFor(1);
    EXPECT_EQ(Stage(), "030");
    Play(Says("3[,]2[,]-2[,]0,0[,]1", "3[/]-2"));
    // The row gives character 3 the place 2 where it had 1, which moves it to the centre within
    // its old slot.
    EXPECT_EQ(mLine->mCharacters[1]->mCurrentPosistion, FpcCharacter::Position::Center);
    End(Row("A001"));
    EXPECT_EQ(Stage(), "000");
    EXPECT_FALSE(mLine->isTextBoxActive());
}

TEST_F(FirstPerson, AListenerIsGreyedToItsClosedEyesAndKeepsItsOwnAlphas) {
    Play(Says("2[,]0[,]-2[,]-200,0[,]1[/]3[,]1[,]-2[,]200,0[,]1", "3[/]-2"));
    // The greying takes time, so the colours are read after it has settled.
    mDriver.RunFor(0.5f);
    ASSERT_EQ(Stage(), "230");
    // Leaves the alpha out, because the blink changes it at any moment while the shade must hold
    // still.
    const auto shade = [](const Color& c) { return std::tuple(c.r, c.g, c.b); };
    const auto grey = std::tuple(0.5f, 0.5f, 0.5f);
    const FpcCharacter& listener = *mLine->mCharacters[0];
    // The blink fades the closed eyes in and out; the greying leaves that to it.
    EXPECT_EQ(shade(listener.mEyeOff->GetColor()), grey) << "the closed eyes too";
    for (const auto& part : listener.mPart) EXPECT_EQ(shade(part->GetColor()), grey);
    EXPECT_EQ(shade(listener.mFinalImage->GetColor()), grey);

    // Each picture keeps the alpha it had, whatever the others' are.
    FpcCharacter& speaker = *mLine->mCharacters[1];
    // The two pictures get different alphas, neither 0 nor 1, so a fade that wrote one common
    // alpha to all of them would show up.
    speaker.mEyeOff->SetAlpha(0.25f);
    speaker.mPart.front()->SetAlpha(0.75f);
    speaker.SetGray();
    mDriver.RunFor(0.5f);
    EXPECT_EQ(shade(speaker.mEyeOff->GetColor()), grey);
    EXPECT_FLOAT_EQ(speaker.mEyeOff->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(speaker.mPart.front()->Alpha(), 0.75f);
    End(Row("A001"));
}

TEST_F(FirstPerson, AnEntranceOffTheStageDoesNotHoldTheRowNorKeepItsPlace) {
    // Places 3, 4 and 5 lie off the stage, yet the characters fill the three slots in the order of
    // the row. Play returning at all shows that the row does not wait for them to come into view.
    Play(Says("1[,]3[,]-2[,]0,0[,]1[/]3[,]4[,]-2[,]0,0[,]1[/]2[,]5[,]-2[,]0,0[,]1", "1[/]-2"));
    EXPECT_EQ(Stage(), "132");
    End(Row("A001"));
    // Off the stage is off the strip too: the places are free for the next conversation.
    EXPECT_EQ(Stage(), "000");
    // Had a character kept its slot, this one could not have come into the first.
    Play(Says("2[,]2[,]-2[,]0,0[,]1", "2[/]-2"));
    EXPECT_EQ(Stage(), "200");
}

TEST_F(FirstPerson, APortraitRowWithoutItsCharacterGoesOn) {
    mDriver.AllowError("has no character");
    // Neither 77 nor x gives a character, but each still names a talker, so the box comes up with
    // the name from String_2. With -2 nobody talks and the box stays closed.
    const struct {
        std::string talker;
        bool shows;
    } cases[] = {{"77[/]-2", true}, {"x[/]-2", true}, {"-2[/]-2", false}};
    for (const auto& [talker, shows] : cases) {
        auto row = Says("-2", talker, 1);
        row->String_2 = "Stranger";
        Play(row);
        EXPECT_EQ(mLine->isTextBoxActive(), shows) << talker;
        End(Row("A001"));
    }
}

TEST_F(FirstPerson, AContinuedLineKeepsItsBoxAndIsLoggedWithoutAName) {
    const std::string stage = "2[,]0[,]-2[,]-200,0[,]1";
    Play(Says(stage, "2[/]-2", 1));
    auto more = Says(stage, "2[/]-2", 1);
    more->String_1 = "Still the usual tea.";
    // Ending with a row of the same speaker continues the line, so the box is not closed between
    // the two.
    End(more);
    Play(more);
    // ReaderLines searches just the one kind of log entry, so a count of 1 also says which kind
    // the continued line went into.
    EXPECT_EQ(ReaderLines("Still the usual tea."), 1);
}

TEST_F(FirstPerson, ACharacterKeepsItsMaterialUntilACellNamesAnother) {
    const std::string stage = "2[,]2[,]-2[,]0,0[,]1";
    const auto material = [&] {
        const auto used = mLine->mCharacters[0]->material();
        return used ? used->Name() : std::string("none");
    };
    const auto holographic = [&] { return material().find("Holographic") != std::string::npos; };
    // The next line, with its material cell or, when none is given, without one.
    const auto says = [&](std::optional<std::string> cell) {
        auto row = Says(stage, "2[/]-2");
        if (cell) row->String_8 = *cell;
        End(row);
        Play(row);
    };
    auto row = Says(stage, "2[/]-2");
    // Character 12 is not on the stage and its entry must not be taken for character 2, whose own
    // entry gives the holographic material.
    row->String_8 = "12, 0[/]2, 1";
    Play(row);
    EXPECT_TRUE(holographic()) << material();
    says(std::nullopt);
    EXPECT_TRUE(holographic()) << material();
    says("2, 0");
    EXPECT_FALSE(holographic()) << material();

    // A material number that names no material leaves the character plain, not as it was.
    says("2, 1");
    ASSERT_TRUE(holographic()) << material();
    // Starts from the holographic look set just before; a number that was simply ignored would
    // leave it in place.
    says("2, 7");
    EXPECT_FALSE(holographic()) << material();
}

TEST_F(FirstPerson, TheTailPointsAtTheSpeakerUntilAnEntryCannotBeRead) {
    // The tail follows the speaker's place and not the order of the entries: place 0 gives -1,
    // place 1 gives 1 and place 2 gives 0. It is hidden when the speaker is not on the stage. In
    // the fifth case the speaker is there, but the unreadable entry before it ends the search.
    const struct {
        std::string stage;
        std::string talker;
        int position;
        bool tail;
    } cases[] = {
        {"3[,]1[,]-2[,]200,0[,]1[/]2[,]0[,]-2[,]-200,0[,]1", "2[/]-2", -1, true},
        {"2[,]1[,]-2[,]200,0[,]1", "2[/]-2", 1, true},
        {"2[,]2[,]-2[,]0,0[,]1", "2[/]-2", 0, true},
        {"3[,]0[,]-2[,]-200,0[,]1", "2[/]-2", 0, false},
        {"x[,]1[,]-2[,]200,0[,]1[/]2[,]0[,]-2[,]-200,0[,]1", "2[/]-2", 0, false},
        {"2[,]0[,]-2[,]-200,0[,]1", "77[/]-2", 0, false},
    };
    // The same box and animator serve all cases, so the later ones also show that the position and
    // the tail of an earlier speaker are reset.
    const auto box = mLine->GetComponentInChildren<FpcTextBox>(Inactive::Include);
    const auto tail = box->GetComponent<Animator>();
    for (const auto& [stage, talker, position, shown] : cases) {
        auto row = Says(stage, talker);
        row->String_2 = "Someone";
        Play(row);
        EXPECT_EQ(tail->GetInteger("Position"), position) << stage << " / " << talker;
        EXPECT_EQ(tail->GetBool("isTailVisible"), shown) << stage << " / " << talker;
        End(Row("A001"));
    }
}

TEST_F(FirstPerson, ATwoColourNameRunsItsDecorationFromTheFirstColourToTheSecondAndGoesWithIt) {
    const Color rose = core::UGUIUtil::HexToColor("F0628C");
    const Color teal = core::UGUIUtil::HexToColor("38B8B0");
    const Color gold = core::UGUIUtil::HexToColor("F2C14E");
    // The box has a deduced type here, so the template keyword is needed for the call to be parsed
    // as one with a type argument.
    const auto decoOf = [](const auto& box) {
        return box->GetObject().FindDeep("Deco")->template GetComponent<Image>();
    };
    const auto plain = mLine->GetComponentInChildren<FpcTextBox>(Inactive::Include);
    const auto portrait = mLine->GetComponentInChildren<FpcCharacterTextBox>(Inactive::Include);
    // Both boxes are taken as their common base, so the same steps run on each; the portrait box
    // differs in a single check.
    for (const Ref<FpcBox>& box : {Ref<FpcBox>(plain.Get()), Ref<FpcBox>(portrait.Get())}) {
        const auto deco = decoOf(box);
        const auto gradient = deco->GetComponent<GradientEffect>();
        ASSERT_TRUE(gradient);
        // One colour tints the decoration directly and needs no gradient. This also sets the gold
        // that the plain box is expected to keep further down.
        box->SetGradientColor("F2C14E");
        EXPECT_FALSE(gradient->IsEnabled());
        EXPECT_EQ(deco->GetColor(), gold);

        // Two colours are split by a percent sign: the first becomes the start of the gradient and
        // the second its end.
        box->SetGradientColor("F0628C%38B8B0");
        EXPECT_TRUE(gradient->IsEnabled());
        EXPECT_EQ(gradient->FirstColor(), rose);
        EXPECT_EQ(gradient->SecondColor(), teal);
        // Only the portrait's box lets the gradient show on white; the plain one keeps its colour.
        EXPECT_EQ(deco->GetColor(), box == Ref<FpcBox>(portrait.Get()) ? Color::White() : gold);

        box->SetGradientColor("F2C14E");
        EXPECT_FALSE(gradient->IsEnabled());

        // A speaker without a colour of its own takes the plain name colours, not the last
        // speaker's gradient.
        box->SetGradientColor("F0628C%38B8B0");
        // Called straight after a gradient, so that anything left over from the last speaker would
        // be seen, on the decoration as well as on the name.
        box->SetGradientColor(std::nullopt);
        EXPECT_FALSE(gradient->IsEnabled());
        EXPECT_FALSE(box->GetObject().FindDeep("Name")->GetComponent<ui::TextEx>()->UseGradation());
    }
}

TEST_F(FirstPerson, ThePortraitIsCutFromTheFigureTopToBelowTheMask) {
    // Nobody is on the stage, so the picture comes from the talker cell and the portrait box
    // alone.
    Play(Says("-2", "2[/]-2", 1));
    const auto portrait = mLine->GetComponentInChildren<FpcCharacterTextBox>(Inactive::Include);
    // The figure (720 x 1080 at 0.4, hung from its top 36 px above the 168 x 196 mask) is cut from
    // its own top, and 1.6 times as deep as the mask's lower edge lies: (36 + 196) / 0.4 * 1.6.
    const Rect cut = portrait->drawRect();
    // Half the mask is 84 px, which at a scale of 0.4 is 210 px of the figure. Taken from its
    // middle at 360, the cut starts at 150 and is 420 wide, so it is centred.
    EXPECT_EQ(cut.x, 360 - 84 / 0.4f);
    EXPECT_EQ(cut.y, 0);
    EXPECT_EQ(cut.width, 168 / 0.4f);
    // The lower edge of the mask lies 232 px below the top of the figure, which is 580 px
    // unscaled, and 1.6 times that is 928, still within the 1080 of the figure.
    EXPECT_EQ(cut.height, 928);
}

}  // namespace
}  // namespace quillmere::test
