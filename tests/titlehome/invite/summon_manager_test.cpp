/*
 * Checks that the classic home, run by DressRoomManager, keeps and restores an invited guest
 * through its SummonManager. The guest is written to the preferences before the home is entered,
 * because entering is what reads it. The tests then follow the guest through the closet, a sending
 * back and a missing rule.
 */
#include "titlehome/invite/summon_manager.h"

#include <gtest/gtest.h>

#include "core/prefs/prefs.h"
#include "lobby/title/title_start_manager.h"
#include "story/classic/stage/character_base.h"
#include "support/screens/classic_home.h"
#include "support/screens/launch.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/invite/summon_rule.h"

namespace quillmere::titlehome {
namespace {

using engine::FindComponent;
using test::Shows;

constexpr int kClockworkWaltz = 6;  // a title of skeletons that the classic manager drives
constexpr int kWren = 1;
constexpr int kLucan = 105;

/// Starts in the lobby, with Lucan kept as Wren's guest in Clockwork Waltz.
class ClassicInvitationTest : public testing::Test {
protected:
    ClassicInvitationTest() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::AgreeUntilLobby(mGame);
        mGame.RunFor(2);
        // The key is made of the title's id and the summoner's, here 6 and 1, so it must match
        // kClockworkWaltz and kWren.
        core::Prefs::SetInt("Summon_6_1", kLucan);
    }

    DressRoomManager& Enter() { return test::EnterClassicHome(mGame, kClockworkWaltz); }

    drive::Driver mGame{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
};

TEST_F(ClassicInvitationTest, AKeptGuestComesBackAndStepsAsideForTheCloset) {
    DressRoomManager& home = Enter();
    // ClosetMoveAnimation switches between waiting room and closet, so it is called here just when
    // the home opened in its closet. Otherwise the steps below would run the wrong way round.
    if (!home.isWaitingRoom()) {
        home.ClosetMoveAnimation();  // a home opened for its closet
        mGame.RunFor(1);
    }
    SummonManager& invitations = *home.GetSummonManager();
    ASSERT_EQ(invitations.GetSummonId(), kLucan);
    ASSERT_TRUE(invitations.GetSummonCharacter());
    const auto& invited = invitations.GetSummonCharacter()->GetObject();
    const auto summoner = home.GetCharacter(kWren)->GetObject().Find("SkeletonGraphic");
    // The pair stands evenly about the middle, the summoner's skeleton at -distance and the guest
    // at +distance.
    const float distance = invitations.invitation().distance();
    EXPECT_TRUE(invited.IsActiveSelf());
    EXPECT_FLOAT_EQ(summoner->GetTransform().LocalPosition().x, -distance);
    EXPECT_FLOAT_EQ(invited.GetTransform().LocalPosition().x, distance);

    home.ClosetMoveAnimation();
    mGame.RunFor(1);
    EXPECT_FALSE(invited.IsActiveSelf()) << "the closet shows the summoner alone";
    EXPECT_FLOAT_EQ(summoner->GetTransform().LocalPosition().x, 0);

    // The guest was hidden and not removed, so the same object comes back and the pair takes up
    // its old places.
    home.ClosetMoveAnimation();
    mGame.RunFor(1);
    EXPECT_TRUE(invited.IsActiveSelf());
    EXPECT_FLOAT_EQ(summoner->GetTransform().LocalPosition().x, -distance) << "as they stood";

    invitations.CharSummon(-1, false);
    mGame.RunFor(0.4f);
    EXPECT_FALSE(invitations.GetSummonCharacter()) << "gone as quickly as from the stage";
    EXPECT_EQ(SavedSummon(kWren), -1);
}

TEST_F(ClassicInvitationTest, AGuestWhoseRuleHasGoneIsForgottenWithoutAPopup) {
    // Replaces the guest that the fixture saved, and has to do so before Enter.
    core::Prefs::SetInt("Summon_6_1", 77);
    DressRoomManager& home = Enter();
    EXPECT_FALSE(home.GetSummonManager()->GetSummonCharacter());
    EXPECT_EQ(SavedSummon(kWren), -1);

    home.GetPopupManager()->OpenSummonFail(kWren, 77, {});
    mGame.RunFor(0.5f);
    EXPECT_FALSE(Shows({"Popup_SummonFail"}));
}

}  // namespace
}  // namespace quillmere::titlehome
