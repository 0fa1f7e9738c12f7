/*
 * Drives the inviting of a guest character on a title's home, from the plain rule functions up to
 * the popups that list and refuse invitations. The fixtures open the home through
 * OpenStarfallHome. A test then puts rules and reading progress into the session store, acts
 * through Dressroom or Scene, and reads the outcome from the scene's invitation, the saved choice
 * and the popups on show. The store has to be filled before the act, since a rule is judged
 * against what the store holds at that time. The driver is stepped between act and check, except
 * where a test looks at a moment within an entrance.
 */
#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "lobby/title/title_start_manager.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "session/store.h"
#include "story/classic/stage/character_base.h"
#include "support/screens/launch.h"
#include "titlehome/dressroom.h"
#include "titlehome/invite/pop_char_summon.h"
#include "titlehome/invite/popup_invitation.h"
#include "titlehome/invite/summon_rule.h"
#include "titlehome/reset/popup_reset_scenario.h"
#include "titlehome/scene.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {
namespace {

using engine::FindComponent;
using records::CharacterInvateData;
using session::Store;
using test::Shows;

constexpr int kStarfallCourier = 5;
constexpr int kWren = 1;
constexpr int kCael = 102;

// Builds a rule by which Wren may invite Cael. A chapter above 0 makes it a chapter rule, as in
// Rule(5). With chapter 0 the factors decide, so Rule(0, 30, 200) asks for 30 factors in a group
// that holds at most 200.
CharacterInvateData Rule(int chapter, int value = 0, int max = 100) {
    CharacterInvateData rule;
    rule.summoner = kWren;
    rule.summon = kCael;
    rule.invate_condition = chapter;
    rule.trigger_value = value;
    rule.factor_group_value_max = max;
    return rule;
}

// The expected shares follow two reckonings. A chapter rule measures the highest chapter against
// the ones before its own: Rule(5) at chapter 2 shows 2 of 4, which is 50, and the share stops at
// 100. A factor rule scales both numbers by the group's maximum: 30 of 200 makes a target of 15,
// and 100 factors, which would be 50, are held at that target.
TEST(InvitationRule, HoldsAndShowsItsShareByItsCondition) {
    const struct {
        CharacterInvateData rule;
        int highest, factors;
        bool holds;
        int shown, target;
    } cases[] = {
        {Rule(5), 4, 0, true, 100, 100},  // a chapter rule holds below its chapter
        {Rule(5), 2, 0, true, 50, 100},
        {Rule(5), 5, 0, false, 100, 100},
        {Rule(0, 30), 0, 12, false, 12, 30},  // a factor rule once the factors reach it
        {Rule(0, 30), 0, 30, true, 30, 30},
        {Rule(0, 30, 200), 0, 100, true, 15, 15},
        {Rule(0, 0), 0, 50, false, 100, 100},  // a rule that asks for nothing never holds
        // Shares that cannot be reckoned show the target of a chapter rule, and 0 otherwise.
        {Rule(1), 0, 0, true, 100, 100},
        {Rule(1), 3, 0, false, 100, 100},
        {Rule(0, 30, 0), 0, 40, true, 0, 0},
    };
    for (const auto& c : cases) {
        // The cases carry no names, so the trace spells out the inputs that tell a failing one
        // from the rest.
        SCOPED_TRACE(testing::Message()
                     << "chapter " << c.rule.invate_condition << " value " << c.rule.trigger_value
                     << " at " << c.highest << ", " << c.factors);
        EXPECT_EQ(SummonHolds(c.rule, c.highest, c.factors), c.holds);
        const SummonProgress progress = ProgressOf(c.rule, c.highest, c.factors);
        EXPECT_EQ(progress.shown, c.shown);
        EXPECT_EQ(progress.target, c.target);
    }
}

// Digits are joined across whatever stands between them, so "12/30" becomes 1230 and not 12. A
// text without a digit gives -1, which cannot be mistaken for a text that reads 0.
TEST(InvitationRule, ADigitTextReadsAsItsDigits) {
    EXPECT_EQ(DigitsOf("12/30"), 1230);
    EXPECT_EQ(DigitsOf("Episode 7"), 7);
    EXPECT_EQ(DigitsOf("none"), -1);
    EXPECT_EQ(DigitsOf(""), -1);
}

// Takes a new game through the lobby into the title's home. The order matters: the title is
// started from the lobby, its scene may first have to download, and the characters come up after
// the scene. The tests look up components without waiting for them, so this returns once the
// characters are shown and have had 1.5 seconds to settle.
void OpenStarfallHome(drive::Driver& game) {
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
    test::AgreeUntilLobby(game);
    game.RunFor(2);
    lobby::TitleStartManager::Instance().PlayInfoData(kStarfallCourier, true,
                                                      Enums::MoveType::Closet);
    test::DownloadUntil(game, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
    game.WaitUntil([] { return Shows({"CharacterControl"}); }, "the characters");
    game.RunFor(1.5f);
}

/// On the home of Starfall Courier, where Wren may invite Cael while the story is young.
class InvitationTest : public testing::Test {
protected:
    // mGame is declared further down but is already built here, because members are initialised
    // before the constructor's body runs.
    InvitationTest() { OpenStarfallHome(mGame); }

    // Looks the component up anew at each call and dereferences it unchecked, so the home must be
    // open by then.
    static Dressroom& Home() { return *FindComponent<Dressroom>(); }
    static Scene& Stage() { return *FindComponent<Scene>(); }
    // Chapter rules are judged by this number: Rule(5) holds at 4 and no longer at 5.
    static void SetHighestChapter(int chapter) {
        Store().currentTitleData()->playMaxChapter = chapter;
    }
    /// Wren's rules, in their order.
    static void SetRules(std::vector<CharacterInvateData> rules) {
        // The rules came in by value, so they can be moved from here while the caller's own vector
        // stays as it was.
        records::List<CharacterInvateData> list;
        int order = 0;
        for (auto& rule : rules) {
            // Numbers the rules from 1 in the order given, over any order they carried. The list
            // tests rely on this when they take rows()[0] for the first rule.
            rule.order = ++order;
            list.push_back(std::make_shared<CharacterInvateData>(std::move(rule)));
        }
        Store().SetSummonData(std::move(list));
    }
    // Invites and lets a second pass, enough for the guest's entrance to end. Tests that look into
    // the entrance call CharSummon themselves and step the time more finely.
    void Invite(int invited) {
        Home().CharSummon(invited, true);
        mGame.RunFor(1);
    }

    drive::Driver mGame{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
};

// Uses the rules that the store already has, under which Wren may invite Cael at chapter 1 but not
// at chapter 3. The invitation lives in two places, the figure on the stage and the saved id, and
// both are checked after each step.
TEST_F(InvitationTest, AnInvitationStandsAndIsKeptWhileItsRuleHolds) {
    SetHighestChapter(1);
    Invite(kCael);
    ASSERT_TRUE(Stage().invitation().figure());
    EXPECT_EQ(Stage().invitation().invitedId(), kCael);
    EXPECT_EQ(SavedSummon(kWren), kCael);
    // A false answer here means that nothing was changed, not that the rule failed: the guest
    // asked for is the one already standing.
    EXPECT_FALSE(Stage().CharSummonCheck(kCael, 0, 190)) << "that pair already stands";

    // Going to Cael and back makes the home set Wren up again, so her guest has to return from the
    // saved choice.
    Home().CurrentCharacter(kCael);
    Home().CurrentCharacter(kWren);
    mGame.RunFor(1);
    EXPECT_EQ(Stage().invitation().invitedId(), kCael);
    EXPECT_EQ(SavedSummon(kWren), kCael);

    // Once the story has moved past the rule's chapter, the next check forgets it.
    SetHighestChapter(3);
    // Lowering or raising the chapter does nothing to a standing guest by itself. Choosing the
    // character again is what runs the check, even though Wren is already the current one.
    Home().CurrentCharacter(kWren);
    mGame.RunFor(1);
    EXPECT_FALSE(Stage().invitation().figure());
    EXPECT_EQ(SavedSummon(kWren), -1);
}

/// The home on each kind of screen, in the language of the player who found a guest cut off.
class InvitedPairTest : public testing::TestWithParam<test::Screen> {
protected:
    InvitedPairTest() { OpenStarfallHome(mGame); }

    drive::Driver mGame{test::OptionsOn(GetParam())};
};

// Measures the drawn figures on the screen and not their layout, since a pair that is placed
// correctly in the scene can still slip under the menu on a narrow screen.
TEST_P(InvitedPairTest, BothFacesStandBetweenTheMenuAndTheTitlesButtons) {
    Store().currentTitleData()->playMaxChapter = 1;
    FindComponent<Dressroom>()->CharSummon(kCael, true);
    mGame.RunFor(2);
    const engine::Rect menu = engine::ScreenRect(*engine::FindObject("Menu"));
    const engine::Rect buttons = engine::ScreenRect(*engine::FindObject("TitleFunctions"));
    // Both skeletons are found under Wren's object, so the guest is a part of the summoner's own
    // tree while invited.
    const auto figures =
        engine::FindObject("Character_1")->GetComponentsInChildren<engine::SkeletonGraphic>();
    ASSERT_EQ(figures.size(), 2u) << "Wren and her guest";
    for (const auto& figure : figures) {
        // Has to come before the rectangle is read, so that the rectangle measured is that of the
        // skeleton's bounds.
        figure->FitRectToBounds();
        // Screen y grows upwards, so Max().y is the top of the figure. With a top at 900 and a
        // height of 500 the face is taken at 850.
        const engine::Rect bounds = engine::ScreenRect(figure->GetObject());
        // A face stands at the middle of its figure, a little below the top of the hair.
        const engine::Vec2 face{bounds.Center().x, bounds.Max().y - bounds.height * 0.1f};
        SCOPED_TRACE(figure->GetObject().Parent()->Name());
        EXPECT_GT(face.x, menu.Max().x + 40) << "clear of the menu";
        EXPECT_LT(face.x, buttons.x - 40) << "clear of the title's buttons and the edge";
        EXPECT_LT(face.y, buttons.Max().y) << "below the top of the screen's buttons";
    }
}

// Runs the same check on the default screen, a tall narrow one in Korean and a squarer one of 960
// by 1280. The last argument names each run after its screen.
INSTANTIATE_TEST_SUITE_P(Screens, InvitedPairTest,
                         testing::Values(test::Screen{}, test::Screen{720, 1600, 88, 48, "ko"},
                                         test::Screen{960, 1280}),
                         [](const auto& info) { return test::ScreenName(info.param); });

TEST_F(InvitationTest, AnInvitationWhoseRuleHasGoneIsForgottenWithoutAPopup) {
    // The id 77 stands for a guest that no rule of Wren's names. Such a saved choice is dropped
    // quietly on the next check, which sets it back to -1.
    SaveSummon(kWren, 77);
    Home().CurrentCharacter(kWren);
    mGame.RunFor(1);
    EXPECT_EQ(SavedSummon(kWren), -1);
    EXPECT_FALSE(Shows({"Popup_SummonFail"}));

    // Asking for the refusal directly takes the other way to the same case: without a rule there
    // is nothing to fill the popup with, so it stays closed.
    Home().OpenSummonFail(77);
    mGame.RunFor(0.5f);
    EXPECT_FALSE(Shows({"Popup_SummonFail"}));
}

TEST_F(InvitationTest, SendingBackForgetsTheInvitationsOfEveryCharacter) {
    SetHighestChapter(1);
    Invite(kCael);
    // Gives Cael a saved guest of his own, though he is not the current character, so that
    // clearing Wren's entry alone would not pass.
    SaveSummon(kCael, kWren);
    // The id -1 means no guest, and it is also what SavedSummon returns once an entry is cleared.
    Home().CharSummon(-1, false);
    mGame.RunFor(1);
    EXPECT_FALSE(Stage().invitation().figure());
    EXPECT_EQ(SavedSummon(kWren), -1);
    EXPECT_EQ(SavedSummon(kCael), -1);
}

TEST_F(InvitationTest, AnInvitationWhileAChangePlaysIsRefusedAndNotKept) {
    // Two rules are needed so that both guests are allowed. The refusal below then comes from the
    // change in progress and not from a missing rule.
    CharacterInvateData again = Rule(3);
    again.summon = kWren;
    SetRules({Rule(3), again});
    SetHighestChapter(1);
    Invite(kCael);

    // No time passes between this call and the next one. The choice is saved at once, while the
    // change of figures is still playing, so the saved id is ahead of the stage for a moment.
    Home().CharSummon(kWren, true);
    EXPECT_EQ(SavedSummon(kWren), kWren);
    EXPECT_TRUE(Stage().invitation().changing());
    // Cael's rule still holds, yet the call must leave no trace. Were it saved, the stage would
    // end with one guest and the next visit would bring back another.
    Home().CharSummon(kCael, true);
    EXPECT_EQ(SavedSummon(kWren), kWren) << "the refused one is not kept";
    mGame.RunFor(1);
    EXPECT_FALSE(Stage().invitation().changing());
    EXPECT_EQ(Stage().invitation().invitedId(), kWren);
}

TEST_F(InvitationTest, AFigureInvitedBehindItsSummonerLeavesEachBubbleToItsOwnSpeaker) {
    CharacterInvateData behind = Rule(5);
    // A depth of 1 puts the guest behind the summoner. That changes the order of the figures, so a
    // bubble picked by position and not by speaker could land on the guest.
    behind.depth = 1;
    SetRules({behind});
    SetHighestChapter(1);
    Invite(kCael);
    ASSERT_TRUE(Stage().invitation().figure());
    // Shown again, Wren starts the couple's series with Cael drawn behind her.
    Home().CurrentCharacter(kCael);
    Home().CurrentCharacter(kWren);
    mGame.RunFor(1);

    // A single closet remark that belongs to Wren. Its view time of 5000 ms keeps the bubble up
    // well beyond the checks that follow.
    auto remark = std::make_shared<records::CharacterSpeechData>();
    remark->tid = 9001;
    remark->seq_character = kWren;
    remark->speech_type = static_cast<int>(Enums::SpeechType::Closet);
    remark->speech_random_yn = "Y";
    remark->view_time_ms = 5000;
    remark->next_delaytime_ms = 1000;
    remark->trigger_value_list = {0};
    remark->speech = {"That suits me."};
    Store().SetSpeechData({remark});
    const auto speech = Stage().GetComponent<SpeechControlManager>();
    ASSERT_TRUE(speech);
    speech->SpeechCloset();
    ASSERT_TRUE(speech->playing());
    // Climbs from the playing bubble to the character that holds it, so the id tells whose bubble
    // was used and not just whose text it was.
    EXPECT_EQ(speech->playing()->GetComponentInParent<classic::CharacterBase>()->id(), kWren)
        << "Wren's remark is in her own bubble, not her guest's";
}

// The second guest comes 0.1 seconds after the first. At the first check the first entrance is
// 0.35 seconds old and the second 0.25, and the newcomer must still be hidden: a timer left over
// from the first guest would have shown it. At the last check the second entrance is 0.55 seconds
// old, and the figure is there.
TEST_F(InvitationTest, AFigureChangedDuringItsEntranceLeavesTheNewcomerToItsOwn) {
    CharacterInvateData again = Rule(3);
    again.summon = kWren;
    SetRules({Rule(3), again});
    SetHighestChapter(1);
    Home().CharSummon(kCael, true);
    mGame.RunFor(0.1f);
    ASSERT_TRUE(Stage().CharSummonCheck(kWren, 0, 190));
    // Past the moment the first figure would have appeared, before the second's own entrance.
    mGame.RunFor(0.25f);
    ASSERT_EQ(Stage().invitation().invitedId(), kWren);
    EXPECT_FALSE(Stage().invitation().figure()->GetObject().IsActiveSelf());
    mGame.RunFor(0.3f);
    EXPECT_TRUE(Stage().invitation().figure()->GetObject().IsActiveSelf());
}

TEST_F(InvitationTest, TheGuestGreetsAsItIsBroughtIn) {
    SetHighestChapter(1);
    // Calls CharSummon without stepping the game afterwards, so the greeting has to start within
    // the call. It also means that a bubble can play for a guest whose figure is still inactive.
    Home().CharSummon(kCael, true);
    const auto speech = Stage().GetComponent<SpeechControlManager>();
    ASSERT_TRUE(speech);
    ASSERT_TRUE(speech->playing()) << "the greeting starts with the entrance";
    EXPECT_EQ(speech->playing()->GetComponentInParent<classic::CharacterBase>()->id(), kCael);
    EXPECT_FALSE(Stage().invitation().figure()->GetObject().IsActiveSelf())
        << "while the figure itself is still to appear";
}

// A pair is drawn smaller and at another height than a lone figure. ShowProgressButton(false)
// hides the guest and gives the summoner back her lone size and height, and
// ShowProgressButton(true) restores the pair, so the guest is kept in between and not sent away.
TEST_F(InvitationTest, TheClosetPlacementStandsThePairOrTheSummonerAlone) {
    SetHighestChapter(1);
    engine::Object& summoner = Stage().GetCharacter(kWren)->GetObject();
    // A reference to the live transform, so the later checks see each change without fetching it
    // again.
    const engine::Transform& place = summoner.GetTransform();
    // The vector holds two unlike values, the scale in x and the height in y. The pair below is
    // stored in the same way.
    const engine::Vec2 alone{place.LocalScale().x, place.LocalPosition().y};
    Stage().SummonCloset(false);
    EXPECT_FLOAT_EQ(place.LocalPosition().x, 0) << "nothing moves without a guest";

    Invite(kCael);
    const engine::Vec2 pair{place.LocalScale().x, place.LocalPosition().y};
    ASSERT_LT(pair.x, alone.x) << "a pair is drawn smaller";
    const engine::Object& guest = Stage().invitation().figure()->GetObject();

    Stage().ShowProgressButton(false);
    EXPECT_FALSE(guest.IsActiveSelf());
    // The lone summoner is set 120 to the side here, while both the pair and the untouched home
    // have her at 0.
    EXPECT_FLOAT_EQ(place.LocalPosition().x, 120);
    EXPECT_FLOAT_EQ(place.LocalPosition().y, alone.y);
    EXPECT_FLOAT_EQ(place.LocalScale().x, alone.x) << "drawn as a figure alone";

    Stage().ShowProgressButton(true);
    EXPECT_TRUE(guest.IsActiveSelf());
    EXPECT_FLOAT_EQ(place.LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(place.LocalPosition().y, pair.y);
    EXPECT_FLOAT_EQ(place.LocalScale().x, pair.x);
}

TEST_F(InvitationTest, AResetPutsEveryPartOfTheFiguresBackInItsPlace) {
    SetHighestChapter(1);
    Invite(kCael);
    // The slide for a guest moves this child and not the character's own object, so a reset that
    // looked at the character alone would miss it.
    const auto main = Stage().GetCharacter(kWren)->GetObject().Find("SkeletonGraphic");
    ASSERT_TRUE(main);
    EXPECT_LT(main->GetTransform().LocalPosition().x, 0) << "slid aside for the guest";
    // On the stage a figure's parts stand at its own place, whatever moved them.
    main->GetTransform().SetLocalPosition({-40, 30});
    Stage().CharPostionReset();
    EXPECT_EQ(main->GetTransform().LocalPosition(), engine::Vec2(0));

    // Displaces the part again on both axes, because the first reset has already cleared it.
    // SummonReset has to put it back as well as remove the guest.
    main->GetTransform().SetLocalPosition({-40, 30});
    Stage().SummonReset();
    EXPECT_EQ(main->GetTransform().LocalPosition(), engine::Vec2(0));
    EXPECT_FALSE(Stage().invitation().figure());
}

TEST_F(InvitationTest, TheListShowsEachSharePicksTheButtonAndAnswers) {
    // The second row asks for 30 factors and Wren has none, so it shows 0 of 30%. The first row's
    // chapter rule at chapter 2 shows 2 of the 4 chapters before its own, hence 50 of 100%.
    CharacterInvateData factors = Rule(0, 30);
    factors.summon = kWren;
    SetRules({Rule(5), factors});
    SetHighestChapter(2);
    Home().OpenSummon();
    mGame.RunFor(0.5f);
    const auto list = FindComponent<PopCharSummon>();
    ASSERT_TRUE(list);
    auto rows = list->rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->progressText(), "<color=#e578e5>50</color><color=#c7bec7>/100%</color>");
    EXPECT_EQ(rows[1]->progressText(), "<color=#e578e5>0</color><color=#c7bec7>/30%</color>");

    // The factor rule is not met: its invitation opens the refusal, and keeps nothing.
    rows[1]->inviteButton()->onClick.Invoke();
    mGame.RunFor(0.5f);
    EXPECT_TRUE(Shows({"Popup_SummonFail"}));
    EXPECT_FALSE(Shows({"Popup_CharSummon"}));
    EXPECT_EQ(SavedSummon(kWren), -1);

    // Cael's rule holds at chapter 2, so he is now the standing guest. His row trades its invite
    // button for the one that sends him back, while the other row keeps its own.
    Invite(kCael);
    Home().OpenSummon();
    mGame.RunFor(0.5f);
    // The rows are fetched again because the list was filled anew on opening. The popup component
    // itself is the same one as before.
    rows = list->rows();
    EXPECT_FALSE(rows[0]->inviteButton()->GetObject().IsActiveSelf());
    EXPECT_TRUE(rows[0]->sendButton()->GetObject().IsActiveSelf());
    EXPECT_TRUE(rows[1]->inviteButton()->GetObject().IsActiveSelf());
}

TEST_F(InvitationTest, ARowWhoseThumbnailIsMissingShowsTheSilhouetteNotTheLastFace) {
    const auto picture = [](const engine::Ref<PreCharSummon>& row) {
        return row->GetObject().Find("Portrait/Picture")->GetComponent<engine::Image>();
    };
    // The first opening gives the row a real portrait. Without it the second opening would have no
    // old face to leave behind, and the test would prove nothing.
    CharacterInvateData cael = Rule(5);
    cael.thumnail = "factor_cael_portrait";
    SetRules({cael});
    Home().OpenSummon();
    mGame.RunFor(0.5f);
    const auto list = FindComponent<PopCharSummon>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows().size(), 1U);
    ASSERT_TRUE(picture(list->rows()[0])->GetSprite()) << "the bundle has Cael's portrait";
    list->OnClickBtClose();
    mGame.RunFor(0.5f);

    CharacterInvateData unknown = Rule(5);
    unknown.thumnail = "no_such_portrait";
    SetRules({unknown});
    Home().OpenSummon();
    mGame.RunFor(0.5f);
    ASSERT_EQ(list->rows().size(), 1U);
    const auto reused = picture(list->rows()[0]);
    // Either way of hiding the old face will do: an image without a sprite, or one that is
    // switched off.
    EXPECT_FALSE(reused->GetSprite() && reused->IsEnabled()) << "the row still shows Cael's face";
}

TEST_F(InvitationTest, TheTipLineStandsLowerUnderMoreThanThreeRules) {
    // The longest list comes first, so the tip line must also move back up from -493 to -180 when
    // a shorter list opens in the same popup.
    for (const auto& [count, y] :
         {std::pair(4, -493.F), std::pair(3, -180.F), std::pair(1, -180.F)}) {
        std::vector<CharacterInvateData> rules;
        for (int i = 0; i < count; ++i) {
            CharacterInvateData rule = Rule(5);
            // Gives each rule a guest of its own, from 200 to 203 for four rules, so that the rows
            // stand for different characters.
            rule.summon = 200 + i;
            rule.order = i;
            rules.push_back(rule);
        }
        SetRules(rules);
        Home().OpenSummon();
        mGame.RunFor(0.5f);
        const auto list = FindComponent<PopCharSummon>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->rows().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list->tipPosition(), engine::Vec2(0, y)) << count << " rules";
        list->OnClickBtClose();
        mGame.RunFor(0.5f);
    }
}

// Type 1 brings the dress button, 2 the date button and 3 both, while 0 and 4 bring neither, and
// the frame around them shows when at least one does. The popup is not closed between cases, so
// type 4 also proves that the buttons of type 3 are taken away again.
TEST_F(InvitationTest, TheRefusalShowsTheButtonsThatItsRuleNames) {
    const struct {
        int type;
        bool buttons, dress, date;
    } cases[] = {{0, false, false, false},
                 {1, true, true, false},
                 {2, true, false, true},
                 {3, true, true, true},
                 {4, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CharacterInvateData rule = Rule(0, 30);
        rule.invate_fail_btn_type = c.type;
        SetRules({rule});
        Home().OpenSummonFail(kCael);
        mGame.RunFor(0.3f);
        EXPECT_EQ(Shows({"Popup_SummonFail//Buttons"}), c.buttons);
        EXPECT_EQ(Shows({"Popup_SummonFail//DressBtn"}), c.dress);
        EXPECT_EQ(Shows({"Popup_SummonFail//DateBtn"}), c.date);
    }
}

// The refusal was opened for Cael, so a button that went to the closet of the refused guest would
// change the current character. The summoner is therefore checked before and after the tap.
TEST_F(InvitationTest, TheRefusalsClosetButtonOnlyClosesItInTheReactiveHome) {
    ASSERT_EQ(Stage().GetSummonerID(), kWren);
    CharacterInvateData rule = Rule(0, 30);
    rule.invate_fail_btn_type = 1;
    SetRules({rule});
    Home().OpenSummonFail(kCael);
    mGame.RunFor(0.3f);
    mGame.Tap({"Popup_SummonFail//DressBtn"});
    mGame.RunFor(0.5f);
    EXPECT_FALSE(Shows({"Popup_SummonFail"}));
    EXPECT_EQ(Stage().GetSummonerID(), kWren) << "the invited character did not become current";
}

TEST_F(InvitationTest, TheRefusalLeadsToTheFirstCategoryOfSideStories) {
    // A story of the second category too, so that the tab opened is the one asked for.
    ASSERT_FALSE(Store().GetAllScenarioSubData().empty());
    // Copies an existing story so that the remaining fields stay valid, then gives it its own ids.
    // The copy matters, as changing the shared record would move the original into the second
    // category.
    auto second = std::make_shared<records::ScenarioSubData>(
        *Store().GetAllScenarioSubData().begin()->second);
    second->seq_chapter = second->tid = 150;
    second->category = 2;
    Store().SetScenarioSubData(second);
    CharacterInvateData rule = Rule(0, 30);
    rule.invate_fail_btn_type = 2;
    SetRules({rule});

    Home().OpenSummonFail(kCael);
    mGame.RunFor(0.3f);
    mGame.Tap({"Popup_SummonFail//DateBtn"});
    mGame.RunFor(0.5f);
    ASSERT_TRUE(Shows({"Popup_SpecialStory"}));
    EXPECT_FALSE(Shows({"Popup_SummonFail"}));
    // An absent tab counts as off. The check on Tab1 therefore also proves that the popup's tabs
    // can be found, which the check on Tab2 alone would not.
    const auto tabOn = [](const char* tab) {
        const auto found = drive::Find({std::string("Popup_SpecialStory//") + tab});
        return !found.empty() && found.front()->GetComponent<engine::Toggle>()->IsOn();
    };
    EXPECT_TRUE(tabOn("Tab1"));
    EXPECT_FALSE(tabOn("Tab2"));
}

// Init fills the list with one row for each chapter index in the store, and AddOrSet then replaces
// a row or adds one according to the record's chapter. Replaced and removed rows go back to a
// pool, so the test counts the rows on show as well as the list's own count.
TEST_F(InvitationTest, TheChapterListTakesTheCurrentRouteAndReturnsReplacedRows) {
    const auto list = Home().Provide<PopupInvitation>();
    list->Init();
    ASSERT_EQ(list->count(), static_cast<int>(Store().chapterIndices().size()));
    const auto first = Store().GetChapterRouteData(1, 0);
    ASSERT_TRUE(first);

    const auto rowsShown = [&] {
        int shown = 0;
        // Inactive objects are included so that a hidden parent does not lose rows. The row's own
        // flag, its parent's name and its popup then sort out pooled rows and those of other
        // lists.
        for (const auto& row :
             engine::FindComponents<ResetScenarioItem>(engine::Inactive::Include)) {
            const auto parent = row->GetObject().Parent();
            if (row->GetObject().IsActiveSelf() && parent && parent->Name() == "Rows" &&
                row->GetComponentInParent<PopupInvitation>())
                ++shown;
        }
        return shown;
    };
    const int before = rowsShown();
    list->AddOrSet(first);
    EXPECT_EQ(rowsShown(), before) << "the replaced row went back to the pool";

    auto third = std::make_shared<records::ChapterRouteData>(*first);
    third->seqChapter = 3;
    list->AddOrSet(third);
    // The reader's own chapter, the first, is marked by its row; no row carries the key 0.
    ASSERT_EQ(Store().currentRouteData()->seqChapter, 1);
    // The point is first brought into the range of the rows and then used as a chapter key. With
    // three rows, -4 becomes 0, which is no row's key, and 5 becomes 2, which marks chapter 2 and
    // not the third chapter.
    list->SetPlayingPoint(-4);
    EXPECT_FALSE(list->Get(2)->isPlayingPoint());
    EXPECT_FALSE(list->Get(3)->isPlayingPoint());
    list->SetPlayingPoint(5);
    EXPECT_TRUE(list->Get(2)->isPlayingPoint()) << "5 is kept within the three rows";
    EXPECT_FALSE(list->Get(3)->isPlayingPoint());

    // Removing a key that the list does not hold changes nothing, so the count stays at 3.
    list->Remove(9);
    EXPECT_EQ(list->count(), 3);
    list->Remove(3);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(rowsShown(), before);
}

}  // namespace
}  // namespace quillmere::titlehome
