#include <gtest/gtest.h>

#include "core/util/framerate_manager.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "qa/overlays.h"
#include "support/engine/world_test.h"

namespace quillmere::qa {
namespace {

using namespace engine;
using core::FramerateManager;

class FrameRateOverlay : public test::WorldTest {
protected:
    FrameRateOverlay() {
        UsePackedAssets();
        mOverlay = Instantiate("qa/FpsOverlay")->GetComponent<TestFpsController>();
    }

    /// Steps to the given whole number of frames since the overlay was made.
    int FramesPerSecondAfter(int frames) {
        Step(frames - mFrames);
        mFrames = frames;
        return mOverlay->Fps();
    }

    Ref<TestFpsController> mOverlay;
    int mFrames = 0;
};

TEST_F(FrameRateOverlay, ItCountsTheFramesOfEachSecondOfGameTime) {
    const int perSecond = static_cast<int>(std::lround(1 / kFrame));
    EXPECT_EQ(FramesPerSecondAfter(perSecond - 2), 0) << "nothing is known in the first second";
    EXPECT_EQ(FramesPerSecondAfter(perSecond + 1), perSecond);
    // At four times the speed a second of the game's time passes in a quarter of the frames.
    World::Current().SetTimeScale(4);
    EXPECT_EQ(FramesPerSecondAfter(perSecond + 1 + perSecond / 2), perSecond / 4);
}

TEST_F(FrameRateOverlay, TheTargetsNeverGoBelowTen) {
    FramerateManager::SetRunFramerate(11);
    mOverlay->RunDown();
    mOverlay->RunDown();
    EXPECT_EQ(FramerateManager::runFramerate(), 10);
    mOverlay->RunUp();
    EXPECT_EQ(FramerateManager::runFramerate(), 11);
    FramerateManager::SetIdleFramerate(10);
    mOverlay->IdleDown();
    EXPECT_EQ(FramerateManager::idleFramerate(), 10);
}

}  // namespace
}  // namespace quillmere::qa
