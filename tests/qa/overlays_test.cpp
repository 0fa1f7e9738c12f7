#include <gtest/gtest.h>

#include "core/util/framerate_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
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

/// The overlays on a screen of the reference size, laid out.
class OverlayLayout : public test::WorldTest {
protected:
    OverlayLayout() { UsePackedAssets(); }

    Ref<Object> Show(std::string_view overlay) {
        mCanvas = Build("<Object><Canvas/></Object>");
        const Ref<Object> shown = Instantiate(std::string(overlay), mCanvas);
        Step(2);
        Canvas::ForceUpdate();
        return shown;
    }
    /// Its rectangle from the top left of the screen, as x, y, width, height.
    std::array<float, 4> Place(const Object& object) const {
        const Rect box = ScreenRect(object);
        const Rect screen = ScreenRect(*mCanvas);
        return {box.x - screen.x, screen.y + screen.height - (box.y + box.height), box.width,
                box.height};
    }
    static int FontOf(const Object& object) {
        return object.GetComponentInChildren<Text>(Inactive::Include)->FontSize();
    }

    Ref<Object> mCanvas;
};

TEST_F(OverlayLayout, TheFrameRateOverlaysButtonsAndLinesHaveTheirSizes) {
    const Ref<Object> overlay = Show("qa/FpsOverlay");
    for (const char* name : {"btnRun", "btnIdle"}) {
        const Ref<Object> button = overlay->FindDeep(name);
        ASSERT_TRUE(button) << name;
        EXPECT_FLOAT_EQ(Place(*button)[3], 80) << name;
        EXPECT_EQ(FontOf(*button), 40) << name;
    }
    for (const char* name : {"btnRunDown", "btnRunUp", "btnIdleDown", "btnIdleUp"}) {
        const Ref<Object> button = overlay->FindDeep(name);
        ASSERT_TRUE(button) << name;
        EXPECT_FLOAT_EQ(Place(*button)[2], 100) << name;
        EXPECT_FLOAT_EQ(Place(*button)[3], 80) << name;
        EXPECT_EQ(FontOf(*button), 40) << name;
    }
    // One column, top to bottom.
    float below = 0;
    for (const char* name : {"btnRun", "btnIdle", "btnRunDown", "btnRunUp", "btnIdleDown",
                             "btnIdleUp", "RunCount", "Framerate", "Range"}) {
        const auto place = Place(*overlay->FindDeep(name));
        EXPECT_GE(place[1], below) << name;
        below = place[1] + place[3];
    }
    for (const char* name : {"RunCount", "Framerate", "Range"}) {
        EXPECT_EQ(FontOf(*overlay->FindDeep(name)), 40) << name;
    }
}

TEST_F(OverlayLayout, TheMemoryOverlaysBoxesAndButtonStandWhereTheyAreDrawn) {
    const Ref<Object> overlay = Show("qa/MemoryOverlay");
    const struct {
        const char* name;
        std::array<float, 4> place;
        int font;
    } parts[] = {
        {"Allocated", {100, 100, 500, 50}, 32}, {"Reserved", {100, 150, 500, 50}, 32},
        {"Resident", {100, 200, 500, 50}, 32},  {"Pictures", {100, 250, 500, 50}, 32},
        {"Unused", {100, 300, 500, 50}, 32},    {"btnCollect", {100, 350, 100, 100}, 22},
    };
    for (const auto& [name, place, font] : parts) {
        const Ref<Object> part = overlay->FindDeep(name);
        ASSERT_TRUE(part) << name;
        const auto shown = Place(*part);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], place[i], 0.5f) << name << " " << i;
        EXPECT_EQ(FontOf(*part), font) << name;
    }
}

}  // namespace
}  // namespace quillmere::qa
