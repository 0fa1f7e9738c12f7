/*
 * Plays the game through a driver from the lobby into the homes of titles and back, and checks
 * what the player sees there. A home belongs to one of two controllers, and
 * HomeControllers::ClassicDrives decides whether a test goes in by Enter or EnterClassic. Many
 * tests then change the store or the story tables directly and expect the open home to follow.
 * Because those are shared by the whole game, whatever shapes the opening, such as a popup or a
 * request fault, is set before the title is opened.
 */
#include "titlehome/dressroom.h"

#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/home_controllers.h"

#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "core/util/object_pool.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "popups/basic/pop_reward.h"
#include "records/content/chapter_data.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/content/title_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/rows/spine_character_table.h"
#include "support/screens/launch.h"
#include "titlehome/progress/popup_progress.h"
#include "titlehome/scene.h"
#include "titlehome/suggestion/popup_special_story_suggestion.h"

namespace quillmere::titlehome {
namespace {

using engine::FindComponent;
using session::Store;
using test::Says;
using test::Shows;
using testing::ElementsAre;

constexpr int kLanternHouse = 1;
constexpr int kClockworkWaltz = 6;  // the classic manager's home
constexpr int kStarfallCourier = 5;

/// Starts in the lobby.
class DressroomTest : public testing::Test {
protected:
    // The driver is a member with its own initializer, so it already exists when this body sets
    // the preference and walks to the lobby.
    DressroomTest() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
    }

    // Valid only while a home of this controller is open, as the result of the search is
    // dereferenced unchecked. Homes that the classic controller drives are reached through
    // DressRoomManager.
    static Dressroom& Home() { return *FindComponent<Dressroom>(); }
    static Scene& Stage() { return *FindComponent<Scene>(); }

    /// The texts of all shown labels of that name.
    static std::vector<std::string> Texts(std::string name) {
        // With no such label shown the list is empty, so a matcher on it fails with a readable
        // message.
        std::vector<std::string> texts;
        for (const auto& label : drive::Find({std::move(name)})) {
            texts.push_back(label->GetComponent<engine::Text>()->GetText());
        }
        return texts;
    }

    // Returns as soon as the scene is there, which leaves error messages and suggestions on screen
    // for the tests that want to meet them. Must be called from the lobby.
    void Open(int title) {
        lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Closet);
        test::DownloadUntil(mGame, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
    }
    void Enter(int title) {
        Open(title);
        // The scene is up before its characters are, so wait for them and then let the entry
        // settle.
        mGame.WaitUntil([] { return Shows({"CharacterControl"}); }, "the characters");
        mGame.RunFor(1.5f);
    }
    /// The home of a title that the other controller drives, out of the closet that a reload
    /// opens.
    engine::Ref<DressRoomManager> EnterClassic(int title) {
        Open(title);
        const auto manager = FindComponent<DressRoomManager>();
        // This home is ready when its manager has characters; Enter's wait for CharacterControl is
        // not used here.
        mGame.WaitUntil([&] { return !manager->GetCharacters().empty(); }, "the classic home");
        mGame.RunFor(1.5f);
        mGame.Back();
        mGame.RunFor(1);
        return manager;
    }
    void Leave() {
        // A title that the shop has packages for offers them over its home, and one may suggest
        // a side story.
        for (const char* popup : {"Popup_TitlePackage", "Popup_SpecialStorySuggestion"}) {
            // A Back spent without a popup would reach the home itself, which answers with the
            // question about leaving.
            if (!Shows({popup})) continue;
            mGame.Back();
            mGame.RunFor(0.5f);
        }
        test::LeaveHomeForLobby(mGame);
    }

    // English is fixed before the driver is built, because the tests compare names and titles as
    // English text.
    drive::Driver mGame{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
};

TEST_F(DressroomTest, EveryTitleHasItsCastBackgroundLogoAndMusic) {
    for (const int id : Store().titleListDataKeys()) {
        SCOPED_TRACE(id);
        // The two controllers keep their characters in different places and name their labels
        // differently, CharName here and CharacterName below, but the expected cast is the same.
        if (HomeControllers::ClassicDrives(id)) {
            // The other controller's home; dress_room_manager_test.cpp looks at it closer.
            const auto manager = EnterClassic(id);
            const bool classic = Store().currentTitleData()->isOld();
            EXPECT_EQ(manager->GetCharacters().size(), classic ? 3U : 2U);
            EXPECT_THAT(Texts("CharName"), ElementsAre(classic ? "Seo Harin" : "Wren"));
            // The next title is opened from the lobby, so each branch has to go back there first.
            Leave();
            continue;
        }
        Enter(id);
        const bool classic = Store().currentTitleData()->isOld();
        EXPECT_EQ(Stage().characterCount(), classic ? 3 : 2);
        EXPECT_THAT(Texts("CharacterName"), ElementsAre(classic ? "Seo Harin" : "Wren"));
        EXPECT_FALSE(Stage().background()->IsFree());
        EXPECT_TRUE(Shows({"lobby_title_logo"}));
        EXPECT_EQ(Home().title(), " ");
        Leave();
    }
    // Covers the log of the whole run, so a title that looks right but logged something as not
    // found still fails.
    EXPECT_THAT(mGame.Log(), testing::Not(testing::Contains(testing::HasSubstr("not found"))));
}

TEST_F(DressroomTest, AHiddenLogoStillTakesItsTitlesPicture) {
    for (const int id : {kLanternHouse, kClockworkWaltz}) {
        SCOPED_TRACE(id);
        // Has to be set before the home opens, which is when the logo is set up.
        Store().GetTitleData(id)->isTitleImageShown = false;
        if (HomeControllers::ClassicDrives(id)) {
            EnterClassic(id);
        } else {
            Enter(id);
        }
        const engine::Object& home = HomeControllers::ClassicDrives(id)
                                         ? FindComponent<DressRoomManager>()->GetObject()
                                         : Home().GetObject();
        // Searched from the home's root because the driver's lookup finds shown objects, and this
        // one is expected to be hidden.
        const auto logo = home.FindDeep("lobby_title_logo");
        ASSERT_TRUE(logo);
        EXPECT_FALSE(logo->IsActiveSelf());
        const auto& sprite = logo->GetComponent<engine::Image>()->GetSprite();
        // The id is padded to four digits: title 6 expects lobby_title_logo_0006_001. A logo
        // without a sprite compares as an empty name.
        EXPECT_EQ(sprite ? sprite->Name() : "", engine::Format("lobby_title_logo_{0:D4}_001", id));
        Leave();
    }
}

TEST_F(DressroomTest, ADragStepsOnceForEachThresholdAndWraps) {
    Enter(kLanternHouse);
    // Each case starts from the figure the last one left, beginning with 1. 199 falls short, while
    // 199.5 is enough and steps back from 1 to 3. Two moves of -150 add up to one step forward, 3
    // to 1. -410 makes two steps, 1 to 3, and -210 with -190 also makes two, 3 to 2 by way of 1,
    // so what is left over from a step must carry into the next move.
    const struct {
        std::vector<float> moves;
        int character;
    } drags[] = {
        {{199}, 1}, {{1}, 1}, {{199.5f}, 3}, {{-150, -150}, 1}, {{-410}, 3}, {{-210, -190}, 2},
    };
    for (const auto& drag : drags) {
        // Begin drops the distance of the drag before. Otherwise the 199 of the first case and the
        // 1 of the second would add up to a step.
        Home().ChangeCurrentCharacterBegin();
        for (const float move : drag.moves) Home().ChangeCurrentCharacter({move, 50});
        // Checks the whole cast, so a figure left visible beside the right one fails too.
        for (const auto& [id, figure] : Stage().characters()) {
            EXPECT_EQ(figure->IsActive(), id == drag.character) << drag.moves.front();
        }
    }
}

TEST_F(DressroomTest, BackInTheLobbyNoTitleIsOpen) {
    Enter(kLanternHouse);
    // Shows that a title was open, so that the null after leaving means it was cleared.
    ASSERT_NE(Store().currentTitleData(), nullptr);
    EXPECT_EQ(Store().currentTitleData()->seq_title, kLanternHouse);
    Leave();
    EXPECT_EQ(Store().currentTitleData(), nullptr);
    EXPECT_EQ(Store().seqTitle, 0);
}

TEST_F(DressroomTest, AFailedSideStoryRequestStillOpensTheHomeAndTheExitAsks) {
    // Set before opening, because the request goes out on the way into the home.
    mGame.AddFault("usergame/side_chapter_info", "status:3001");
    Open(kLanternHouse);
    mGame.Tap(test::kErrorOk);
    // Moving on to the next character proves that the home works after the error was dismissed.
    mGame.Tap({"btnNext"});
    EXPECT_TRUE(Says("Kang Doyun"));

    mGame.Back();
    mGame.Tap(test::kQuestionNo);
    // Gives an exit that started in spite of the No time to show itself.
    mGame.RunFor(2);
    EXPECT_TRUE(test::IsOnScene("Scene_DressRoom"));
}

TEST_F(DressroomTest, AClassicSummaryAndTheProgressRowsFollowNamesAndFactors) {
    Enter(kLanternHouse);
    // Only the first name changes, so the family name must survive in the summary.
    tables::CharacterTableManager::Instance().GetCharacterServerTable(1)->FirstName.Set("Mina");
    EXPECT_TRUE(Says("Seo Mina"));

    mGame.Tap({"ProcessivityButton"});
    // The 140 is capped at 100% in its row, and the main factor of the character shown is the
    // third value, 7.
    tables::StoryFactorTableManager::Instance().SetFactorData("25,140,7");
    EXPECT_THAT(Texts("MainFactor/Percent"), ElementsAre("7%"));
    EXPECT_THAT(Texts("Row/Meter/Percent"), ElementsAre("25%", "100%", "7%"));

    const auto popup = FindComponent<PopupProgress>();
    // This entry is already in the popup, so it must replace its own row and not add a fourth.
    // Init then runs a second time, and the pool's count of 3 shows that the rows are reused and
    // not made anew.
    popup->AddOrSet(Store().GetAllProgressData().begin()->second);
    popup->Init();
    EXPECT_THAT(Texts("Row/Meter/Percent"), ElementsAre("25%", "100%", "7%"));
    EXPECT_EQ(popup->GetComponentInChildren<core::ObjectPool>()->totalCount(), 3);
}

TEST_F(DressroomTest, TheStoryGaugeCountsTheChaptersReadOfThoseOpen) {
    Enter(kLanternHouse);
    mGame.Tap({"ProcessivityButton"});
    const auto popup = FindComponent<PopupProgress>();
    auto& title = *Store().currentTitleData();
    // The percentages below hold only for three chapters, so a change in the test data stops here
    // with a clear cause.
    ASSERT_EQ(title.possible_play, 3);
    ASSERT_EQ(title.total_turn, 3);
    // The highest chapter reached does not count until it is ended: reaching 2 means one read, 1
    // of 3 or 33%, and reaching 3 gives 66%. Ending chapter 3 makes it 100%.
    struct Case {
        int highest;
        bool lastEnded;
        const char* shown;
    };
    // As the library's poster counts them: one of three read is a third, and the last chapter
    // counts once it is ended.
    for (const auto& [highest, lastEnded, shown] : {Case{1, false, "0%"}, Case{2, false, "33%"},
                                                    Case{3, false, "66%"}, Case{3, true, "100%"}}) {
        SCOPED_TRACE(highest);
        title.playMaxChapter = highest;
        // Written in each case, also with 0, so that no case depends on what the store held
        // before.
        title.SetChapterEnd(3, lastEnded ? 1 : 0);
        popup->Init();
        EXPECT_THAT(Texts("Story/Meter/Percent"), ElementsAre(shown));
    }
}

TEST_F(DressroomTest, TheHomeMakesItsOwnPopupsOnceOverItselfAndNoOneElses) {
    Enter(kLanternHouse);
    const core::PopupEntry mine{"Popup_Sample", "popups/Reward", core::Panel::Home,
                                typeid(popups::PopReward)};
    const engine::Ref<engine::Object> popup = Home().ProvidePopup(mine);
    // The object takes the name of the entry, not that of the asset it is made from.
    EXPECT_EQ(popup->Name(), "Popup_Sample");
    EXPECT_EQ(popup->Parent()->Name(), "PopupCanvas");
    EXPECT_EQ(Home().ProvidePopup(mine), popup);

    // Differs from the first entry in its panel alone. The home refuses it even though it already
    // holds a popup of that name.
    const core::PopupEntry shared{"Popup_Sample", "popups/Reward", core::Panel::Safe,
                                  typeid(popups::PopReward)};
    EXPECT_THROW(Home().ProvidePopup(shared), std::logic_error);
}

TEST_F(DressroomTest, ANewerTitleAddsThePlayersShareAndAnnouncesItsChanges) {
    Enter(kStarfallCourier);
    // Sets the share to a total, not by an amount: 10 and then 7 are announced as +10 and -3.
    const auto setShare = [](int value) {
        Store().userData()->SetUniqueFactorData(std::make_shared<records::UserUniqueFactor>(
            records::UserUniqueFactor{Store().GetMainUniqueFactor(1)->seqFactor, value}));
    };
    tables::StoryFactorTableManager::Instance().SetFactorData("20,0");
    // Both changes come before the next frame, so the second must not swallow the notice of the
    // first.
    setShare(10);
    setShare(7);
    mGame.RunFor(0.5f);
    // The story's 20 plus the player's final share of 7.
    EXPECT_THAT(Texts("MainFactor/Percent"), ElementsAre("27%"));
    // Each change has its own plate, written as the story writes its factor notices on the same
    // plate: the sign, a blank and the amount.
    EXPECT_THAT(Texts("FactorPlate//Value"), testing::UnorderedElementsAre(" + 10%", " - 3%"));
    mGame.WaitUntil([] { return !Shows({"FactorPlate"}); }, "the plates to go");

    Store().userData()->GetUserTitleCharacterData(1)->lastName.Set("Ashby");
    EXPECT_TRUE(Says("Ashby Wren"));
}

TEST_F(DressroomTest, ACharacterWithoutAMainFactorIsLoggedByItsFiguresName) {
    Enter(kStarfallCourier);
    const auto figure = action::Data_Character::Instance().GetCharacterData(1);
    ASSERT_TRUE(figure);
    // The player's name for the character is not its figure's.
    Store().userData()->GetUserTitleCharacterData(1)->lastName.Set("Ashby");
    ASSERT_TRUE(Says("Ashby Wren"));
    // If the two names were equal, the log check below could not tell which of them was used.
    ASSERT_NE(figure->GetCharacterFullName(), "Ashby Wren");

    // Clearing the flag leaves the character with no main factor, and the new factor data then
    // makes the summary look for one and log the miss.
    Store().GetMainUniqueFactor(1)->isMainUniqueFactor = false;
    tables::StoryFactorTableManager::Instance().SetFactorData("20,0");
    const std::string line =
        "Summary : 메인 유니크 팩터 정보가 없습니다. (" + figure->GetCharacterFullName() + ")";
    // Compares the end of each entry, so whatever the log puts in front does not matter.
    EXPECT_TRUE(std::ranges::any_of(mGame.Log(), [&](const std::string& entry) {
        return entry.ends_with(line);
    })) << line;
    EXPECT_TRUE(Says("Ashby Wren")) << "the summary goes on naming it as the player does";
}

TEST_F(DressroomTest, ATriedOnDressShowsUntilItIsTakenOff) {
    Enter(kStarfallCourier);
    EXPECT_TRUE(Shows({"Character_1/SkeletonGraphic/ProcessivityButton"}));
    // Fetches the current figure on each call and asks its skeleton what the skirt slot shows; an
    // empty slot means the skirt is off.
    const auto wearsSkirt = [] {
        const auto figure = Stage().currentCharacter()->GetComponent<classic::CharacterGraphic>();
        const engine::Skeleton& skeleton = *figure->skeleton()->GetSkeleton();
        return skeleton.ShownAttachment(skeleton.Data().FindSlot("skirt")) != nullptr;
    };
    const records::DressRoomData skirt{.table_type = 1, .id = 10132};
    EXPECT_FALSE(wearsSkirt());

    Stage().PutDressesWithItem(skirt);
    EXPECT_TRUE(wearsSkirt());
    Stage().PutDressesWithItemReset(false, skirt, false);
    EXPECT_FALSE(wearsSkirt());

    // Put on again because the reset above already took it off, and the next removal would
    // otherwise prove nothing.
    Stage().PutDressesWithItem(skirt);
    Stage().RemoveDressesOfCurrentCharacter({3});
    EXPECT_FALSE(wearsSkirt());
}

TEST_F(DressroomTest, ASideStoryIsSuggestedOnTheFirstVisitOnly) {
    using PopupInfo = records::TitleData::PopupInfo;
    // Must be in the title's data before the home opens, as the suggestion comes up during the
    // entry.
    Store().GetTitleData(kLanternHouse)->title_popup_info = {std::make_shared<PopupInfo>(
        PopupInfo{.seq_chapter = 1, .special_story_popup = 1, .seq_character = 2})};
    Open(kLanternHouse);
    // It shows only once its figure is drawn, never as an empty frame.
    mGame.WaitUntil([] { return Shows({"Popup_SpecialStorySuggestion"}); }, "the suggestion");
    const auto suggestion = FindComponent<PopupSpecialStorySuggestion>();
    ASSERT_TRUE(suggestion);
    const auto figure = dynamic_cast<classic::Character*>(suggestion->character().Get());
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->finalImage()->GetTexture());
    EXPECT_EQ(figure->id(), 2);
    // The numbers in the key match title 1, chapter 1 and character 2. The default is false, so a
    // flag that was not stored fails here.
    EXPECT_TRUE(core::Prefs::GetBool("1_1_2_special_story_popup", false));
    Leave();
    Enter(kLanternHouse);
    // Enter has waited for the characters and a moment more, so a second suggestion would have had
    // time to appear.
    EXPECT_FALSE(Shows({"Popup_SpecialStorySuggestion"}));
}

TEST_F(DressroomTest, AnUnreleasedEpisodeShowsItsDateInPlaceOfTheButton) {
    Enter(kLanternHouse);
    // Seconds since 1970 in UTC. At noon the date is still the first of January in time zones up
    // to twelve hours behind and less than twelve ahead.
    constexpr std::int64_t kNoonOnFirstOfJanuary2100 = 4'102'488'000;
    Store().GetChapterData(2)->publish_start_date = kNoonOnFirstOfJanuary2100;
    // The new date belongs to chapter 2, so the button stays until the route moves to that
    // chapter.
    EXPECT_TRUE(Shows({"StartButtons/btnStart"}));

    Store().SetCurrentChapterRouteData(2, 1);
    EXPECT_TRUE(Says("The Eighth Key"));
    EXPECT_THAT(Texts("lbDate"), ElementsAre("2100.01.01"));
    EXPECT_FALSE(Shows({"StartButtons/btnStart"}));
}

TEST_F(DressroomTest, TheHeartShowsWhatTheServerAccepted) {
    Enter(kLanternHouse);
    const drive::Target heart{"TitleFunctions/btnFavorite"};
    // Looks the toggle up on each call, so it also reads the one in the home opened anew at the
    // end.
    const auto isOn = [&] {
        return drive::Find(heart).at(0)->GetComponent<engine::Toggle>()->IsOn();
    };
    EXPECT_FALSE(Shows({"btnNotification"})) << "the series is complete";

    mGame.AddFault("usergame/favorite", "status:3001");
    mGame.Tap(heart);
    mGame.Tap(test::kErrorOk);
    // The tap must not leave the heart on when the server turned the request down.
    EXPECT_FALSE(isOn());

    mGame.Tap(heart);
    mGame.WaitUntil(isOn, "the heart");
    // Coming back builds the home again, so the heart has to come from the stored state and not
    // from the toggle that was tapped.
    Leave();
    Enter(kLanternHouse);
    EXPECT_TRUE(isOn());
}

}  // namespace
}  // namespace quillmere::titlehome
