/*
 * Opens tutorials through the manager and checks when an overlay appears, what happens when
 * another replaces it, and what the world clock does meanwhile. Show and Close drive the manager
 * and then run some time, so that the checks see a settled state. mClosed counts the callbacks of
 * overlays opened through the fixture's Show.
 */
#include "lobby/tutorial/tutorial_manager.h"

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

namespace quillmere::test {
namespace {

using lobby::TutorialManager;

class Tutorials : public StoreTest {
protected:
    Tutorials() {
        UsePackedAssets();
        engine::Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        RunFor(1);
    }

    static TutorialManager& Manager() { return TutorialManager::Instance(); }
    /// Shows it, and reports whether an overlay opened.
    bool Show(int id) {
        Manager().Show(id, [this] { ++mClosed; });
        RunFor(0.5f);
        return static_cast<bool>(Manager().Current());
    }
    void Close() {
        Manager().Proceed();
        RunFor(1);
    }

    int mClosed = 0;
};

TEST_F(Tutorials, AreShownOncePerInstallationUntilTheirBitIsCleared) {
    EXPECT_TRUE(Show(2));
    EXPECT_TRUE(Manager().TutorialCheck(2));
    Close();
    EXPECT_FALSE(Manager().Current());
    EXPECT_EQ(mClosed, 1);

    // The bit was set while the overlay was still open, so a second request opens nothing.
    EXPECT_FALSE(Show(2));
    Manager().Reset(2);
    EXPECT_FALSE(Manager().TutorialCheck(2));
    EXPECT_TRUE(Show(2));
    Close();

    // Ids are bits of one 64-bit mask.
    EXPECT_TRUE(Show(0));
    Close();
    // 64 wraps round to bit 0, which Show(0) has just set, so an id that was never shown counts as
    // seen.
    EXPECT_TRUE(Manager().TutorialCheck(64));
    EXPECT_FALSE(Show(64));
    Manager().Reset();
    EXPECT_FALSE(Manager().TutorialCheck(0));
}

TEST_F(Tutorials, AnIdBeyondTheTableLeavesTheOpenOverlayAsItIs) {
    ASSERT_TRUE(Show(1));
    const auto open = Manager().Current();
    // The mask has room for bit 10, but a request that opens nothing must not mark it as seen.
    Manager().Show(10);
    RunFor(0.5f);
    EXPECT_EQ(Manager().Current(), open);
    EXPECT_FALSE(Manager().TutorialCheck(10));
}

TEST_F(Tutorials, AnOverlayReplacedByAnotherClosesWithItsOwnCallback) {
    int first = 0;
    int second = 0;
    Manager().Show(0, [&] { ++first; });
    RunFor(0.5f);
    ASSERT_TRUE(Manager().Current());
    Manager().Show(1, [&] { ++second; });
    RunFor(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the new overlay has not closed yet";
    Close();
    EXPECT_FALSE(Manager().Current());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Tutorials, StopTheClockWhileTheyWaitAndRestoreTheScaleThatWasInForce) {
    // A scale other than 1 tells a restored value from a plain reset.
    engine::World::Current().SetTimeScale(0.5f);
    RunFor(0.1f);
    ASSERT_TRUE(Show(0));
    EXPECT_EQ(engine::World::Current().GetTime().scale, 0);
    Close();
    EXPECT_EQ(engine::World::Current().GetTime().scale, 0.5f);
    EXPECT_EQ(mClosed, 1);
}

}  // namespace
}  // namespace quillmere::test
