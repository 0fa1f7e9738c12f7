/*
 * Drives the ad kit's demo panel and checks which buttons can be pressed at each stage. The tests
 * call the panel's handlers directly and read the buttons back as a string of ones and zeros, so a
 * whole stage is compared at once. Both tests begin with a kit that is not initialized, although
 * that state is read through a static call.
 */
#include <gtest/gtest.h>

#include "engine/canvas/button.h"
#include "engine/scene/assets.h"
#include "platform/ads/quib_ad_kit.h"
#include "qa/demo_panels.h"
#include "support/services/sdk_test.h"

namespace quillmere::qa {
namespace {

using namespace engine;

/// The ad kit's demo panel over the SDK stand-in.
class AdKitDemo : public test::SdkTest {
protected:
    AdKitDemo() {
        UsePackedAssets();
        mPanel = Instantiate("qa/AdKitExample");
        mDemo = mPanel->GetComponent<QUIBAdKitExample>();
        Step();
    }

    /// The pressable ones among the buttons named, in that order, as "1" and "0".
    std::string Pressable(std::initializer_list<const char*> names) {
        // A frame has to pass before reading, so that the buttons can follow the latest call.
        Step();
        std::string marks;
        for (const char* name : names) {
            marks += mPanel->FindDeep(name)->GetComponent<Button>()->IsInteractable() ? '1' : '0';
        }
        return marks;
    }
    std::string PositionsPressable() {
        Step();
        std::string marks;
        for (const auto& button :
             mPanel->FindDeep("BannerGrid")->GetComponentsInChildren<Button>()) {
            // One mark for each button found in the grid, so the six-character strings below also
            // fix the number of positions.
            marks += button->IsInteractable() ? '1' : '0';
        }
        return marks;
    }

    Ref<Object> mPanel;
    Ref<QUIBAdKitExample> mDemo;
};

TEST_F(AdKitDemo, EachStepOfAVideoIsPressableOnlyInItsTurn) {
    const auto video = {"btnRewardInit", "btnRewardLoad", "btnRewardShow"};
    EXPECT_EQ(Pressable({"btnConsentShow", "btnConsentSet"}), "11");
    EXPECT_EQ(Pressable(video), "000");
    mDemo->InitializeWithSetConsentState();
    // Initializing takes a number of frames, so the test waits for it instead of reading at once.
    ASSERT_TRUE(RunUntil([] { return platform::QUIBAdKit::IsInitialzed(); }));
    EXPECT_EQ(Pressable({"btnConsentShow", "btnConsentSet"}), "00");
    EXPECT_EQ(Pressable(video), "100");

    mDemo->RewardVideoInitialize();
    EXPECT_EQ(Pressable(video), "010");
    mDemo->RewardVideoShow();
    EXPECT_EQ(Pressable(video), "010") << "a show before the load does nothing";
    mDemo->RewardVideoLoad();
    // Loading ends later as well. The marks move from 010 to 001 only when the video is ready, and
    // showing it brings them back to 100.
    ASSERT_TRUE(RunUntil([&] { return Pressable(video) == "001"; }));
    mDemo->RewardVideoShow();
    EXPECT_EQ(Pressable(video), "100") << "the next video starts again from Initialize";
}

TEST_F(AdKitDemo, TheBannerPositionIsChosenOnlyBeforeTheBannerIsMade) {
    EXPECT_EQ(PositionsPressable(), "000000");
    mDemo->InitializeWithSetConsentState();
    ASSERT_TRUE(RunUntil([] { return platform::QUIBAdKit::IsInitialzed(); }));
    EXPECT_EQ(PositionsPressable(), "111111");
    mDemo->SelectBannerPosition(3);
    mDemo->AdaptiveBannerInitialize();
    EXPECT_EQ(PositionsPressable(), "000000");
    // Load and destroy are open together once the banner is made, so it can be destroyed without
    // having been loaded, as happens next.
    EXPECT_EQ(Pressable({"btnBannerInit", "btnBannerLoad", "btnBannerDestroy"}), "011");
    mDemo->AdaptiveBannerDestroy();
    EXPECT_EQ(PositionsPressable(), "111111");
}

}  // namespace
}  // namespace quillmere::qa
