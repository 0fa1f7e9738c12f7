/*
 * Checks the lobby's sliding side menu, first on a bare canvas and then with pages opened from it.
 * Simulated drags move the menu, and after it has had time to settle its state and position are
 * compared. The second fixture opens a settings page and follows the menu's canvas group as it
 * fades out and returns.
 */
#include "lobby/shell/side_menu.h"

#include "core/scene/ui_layer.h"
#include "engine/canvas/canvas_group.h"
#include "popups/events/event_popups_test.h"
#include "standin/sdk/sdk.h"
#include "support/engine/pointer.h"
#include "support/screens/lobby_test.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using LobbyMenuTest = test::LobbyTest;

// The slow drags fit a dividing line at half the width, 272: pulling by 200 falls short and by 320
// passes it, while pushing back by 200 leaves 344 showing and by 320 only 224. A flick of 80 in
// four frames decides by its direction, although it covers far less than half.
TEST_F(LobbyMenuTest, AFlickDecidesBeforeThePosition) {
    struct Case {
        const char* name;
        float from, to;
        int frames;
        bool opens;
    };
    // Each case starts where the one before has left the menu, which is 544 wide.
    const Case cases[] = {
        {"a short slow pull", 10, 210, 50, false},  {"a long slow pull", 10, 330, 50, true},
        {"a short slow push", 500, 300, 50, true},  {"a short closing flick", 500, 420, 4, false},
        {"a short opening flick", 10, 90, 4, true}, {"a long slow push", 500, 180, 50, false},
    };
    const auto menu = Instantiate("lobby/SideMenu", mCanvas)->GetComponent<MenubarSnap>();
    Step();
    for (const Case& each : cases) {
        test::Drag({each.from, 200}, {each.to, 200}, each.frames);
        RunFor(1.1f);
        EXPECT_EQ(menu->activeSelf(), each.opens) << each.name;
        // Closed means moved left by the full width of 544, so nothing of the menu remains in
        // view.
        EXPECT_EQ(mCanvas->FindDeep("Menubar")->GetTransform().AnchoredPosition().x,
                  each.opens ? 0 : -544)
            << each.name;
    }
}

class SideMenuPagesTest : public test::EventPopupsTest {
protected:
    // Installed in the constructor so that it is there before a test builds the menu and its
    // pages.
    SideMenuPagesTest() { standin::Sdk::Install(); }
};

TEST_F(SideMenuPagesTest, TheMenuFadesWhileAPageItOpenedStandsOverItAndComesBackAfter) {
    const Ref<Object> menu = Build(R"(<Object include="lobby/SideMenu"/>)", FindObject("Stage"));
    menu->GetComponent<MenubarSnap>()->MenuOpen();
    RunFor(1.1f);
    const auto frame = menu->FindDeep("Menubar")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->Alpha(), 1);

    Tap("btn_Setting");
    Pump(1);
    ASSERT_TRUE(Shows("Popup_Option"));
    // Being faded and being closed are separate states: the alpha drops to zero while the menu
    // still reports itself open.
    EXPECT_FLOAT_EQ(frame->Alpha(), 0);
    EXPECT_TRUE(menu->GetComponent<MenubarSnap>()->activeSelf()) << "the menu stays open";

    FindObject("Popup_Option")->GetComponent<core::UILayer>()->OnClickBtClose();
    Pump(1);
    EXPECT_FALSE(Shows("Popup_Option"));
    EXPECT_FLOAT_EQ(frame->Alpha(), 1);
}

}  // namespace
}  // namespace quillmere::lobby
