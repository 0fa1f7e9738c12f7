/*
 * Checks the order in which the closet panel takes costume commands, then drives a real copy of
 * the panel in a running game. The order test needs no game, since it calls a static function on
 * plain strings. The game test walks from the lobby into the home, puts the prefab on the home's
 * popup canvas and initialises it as a task. Its later steps build on that: a chosen tab supplies
 * the costume boxes, and a press on one of them changes the figure.
 */
#include "titlehome/closet/closet_panel.h"

#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/canvas/button.h"
#include "engine/scene/assets.h"
#include "lobby/title/title_start_manager.h"
#include "story/classic/popups/character_tap_btn.h"
#include "story/classic/popups/costume_box.h"
#include "story/classic/stage/character.h"
#include "support/screens/launch.h"
#include "titlehome/dressroom.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {
namespace {

using testing::ElementsAre;

// Commands are parted by "/" and their fields by "@", and the third field is the type. Types 3, 0,
// 4, 0 for a, b, c, d give b, d, a, c: the two zeros stay in input order.
TEST(ClosetPanelOrder, CostumesGoByTheirTypeAndEqualsKeepTheirOrder) {
    EXPECT_THAT(ClosetPanel::OrderedCommands("a@k@3@x/b@k@0@y/c@k@4@z/d@k@0@w"),
                ElementsAre("b@k@0@y", "d@k@0@w", "a@k@3@x", "c@k@4@z"));
    EXPECT_THAT(ClosetPanel::OrderedCommands("a@k@3@x/bad/b@k@1@y"),
                ElementsAre("a@k@3@x", "bad", "b@k@1@y"))
        << "a command without a type equals every other, so nothing moves past it";
}

TEST(ClosetPanelGame, ListsTheCharactersWithCostumesAndKeepsItsControlsShown) {
    drive::Driver game{[] {
        drive::DriverOptions options;
        options.language = "en";
        return options;
    }()};
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
    test::AgreeUntilLobby(game);
    game.RunFor(2);
    lobby::TitleStartManager::Instance().PlayInfoData(1, true, Enums::MoveType::Closet);
    game.WaitUntil(
        [&] { return test::Shows(test::kDownloadYes) || test::IsOnScene("Scene_DressRoom"); },
        "the home");
    if (test::Shows(test::kDownloadYes)) game.Tap(test::kDownloadYes);
    test::AwaitScene(game, "Scene_DressRoom");
    game.WaitUntil([] { return test::Shows({"CharacterControl"}); }, "the characters");

    const auto made = engine::Instantiate(
        "home/ClosetPanel", engine::FindComponent<Dressroom>()->GetObject().Find("PopupCanvas"));
    made->SetActive(true);
    ClosetPanel& panel = *made->GetComponent<ClosetPanel>();
    bool initialised = false;
    // The flag is set only after Initialize has finished, so the assertion below tells a stalled
    // initialisation from a completed one.
    panel.StartTask([&]() -> engine::Task<> {
        co_await panel.Initialize();
        initialised = true;
    });
    game.RunFor(2);
    ASSERT_TRUE(initialised);
    EXPECT_EQ(made->GetComponentInChildren<ui::TabContainer>()->count(), 3);
    EXPECT_EQ(panel.selectedIndex(), 1) << "the first character's tab is chosen";
    int shown = 0;
    for (const auto& box :
         panel.currentContainer()->GetComponentsInChildren<classic::CostumeBox>()) {
        shown += box->GetObject().IsActive() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4) << "Harin's four looks";

    // Wearing another look draws the figure anew from its parts, not from the old composite.
    engine::Ref<classic::CostumeBox> wearable;
    // Wearable means active, unlocked, not already worn and with its price switched off. There is
    // no break, so the last match in the container wins.
    const auto findWearable = [&] {
        for (const auto& box :
             panel.currentContainer()->GetComponentsInChildren<classic::CostumeBox>()) {
            if (box->GetObject().IsActive() && !box->isLocked() && !box->isUsed() &&
                !box->GetObject().Find("Price")->IsActiveSelf())
                wearable = box;
        }
    };
    // The first character may have nothing to change into, so the tabs are tried in turn until a
    // box is found. Each choice gets two seconds to fill its container before the search.
    for (const auto& tab : made->GetComponentsInChildren<classic::CharacterTapBtn>()) {
        if (wearable) break;
        panel.SelectCharacter(tab->mCurrentIdx);
        game.RunFor(2);
        findWearable();
    }
    ASSERT_TRUE(wearable) << "someone has a look of their own to change into";
    const auto figure = made->GetComponentInChildren<classic::Character>();
    // Switched on by hand first, so that finding it off afterwards can only come from the costume
    // change.
    figure->SetUseCombinedTexture(true);
    wearable->GetComponent<engine::Button>()->onClick.Invoke();
    game.RunFor(1);
    EXPECT_TRUE(wearable->isUsed());
    EXPECT_FALSE(figure->useCombinedTexture());

    panel.ShowControlPanel(-1);
    // Three seconds is twice the 1.5 expected of the timer, so a running countdown would show.
    game.RunFor(3);
    EXPECT_FLOAT_EQ(panel.hideTimer(), 1.5F) << "nothing hides the controls again";
}

}  // namespace
}  // namespace quillmere::titlehome
