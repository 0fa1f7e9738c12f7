#include "engine/scene/assets.h"
#include "support/engine/world_test.h"
#include "ui/scroll/scroll_rect_new.h"

namespace quillmere::titlehome {
namespace {

class HomeListsTest : public test::WorldTest {
protected:
    HomeListsTest() { UsePackedAssets(); }
};

// The home's lists glide as the game's own scroll view does: a second after a flick the list
// keeps 0.13 of its speed, whatever its deceleration rate says, and only along its own axis.
TEST_F(HomeListsTest, AFlickedListSlowsDownAtTheGamesOwnRate) {
    const struct {
        const char *templateName, *list;
    } cases[] = {
        {"home/PopAlbum", "About"},
        {"home/PopupResetScenario", "List"},
        {"home/Closet", "Page"},
        {"home/ClassicCloset", "Grid"},
    };
    for (const auto& c : cases) {
        const auto root = engine::Instantiate(c.templateName);
        const auto list = root->FindDeep(c.list);
        ASSERT_TRUE(list) << c.templateName;
        const auto view = list->GetComponent<ui::ScrollRect_New>();
        ASSERT_TRUE(view) << c.templateName << " lists with the plain scroll view";
        root->SetActive(true);
        list->SetActive(true);
        view->SetVelocity({500, 10000});
        Step(60);
        EXPECT_NEAR(view->Velocity().y, 1300, 15) << c.templateName;
        EXPECT_EQ(view->Velocity().x, 0) << c.templateName;
        root->Destroy();
    }
}

}  // namespace
}  // namespace quillmere::titlehome
