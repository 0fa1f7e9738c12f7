#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "platform/quib_manager.h"
#include "standin/sdk/sdk.h"
#include "standin/sdk/sdk_view.h"
#include "tools/drive/driver.h"
#include "ui/text/text_container.h"

namespace quillmere::app {
namespace {

TEST(SdkViews, EachCanBeTappedThrough) {
    drive::DriverOptions options;
    options.scene.clear();
    drive::Driver driver(options);
    engine::Object::Create("Texts")->AddComponent<ui::TextContainer>()->LoadBuiltIn("system");
    auto& manager = platform::QUIBManager::shared();
    auto& ads = platform::QuillmereGoogleAdMobManager::Instance();

    bool succeeded = false;
    const auto listener = [&](bool success, const auto&...) { succeeded = success; };
    const auto finishWith = [&](const std::string& button) {
        driver.Tap({button});
        // Reads the flag and clears it in one step, so one window's success cannot count for the
        // next.
        driver.WaitUntil([&] { return std::exchange(succeeded, false); }, button);
        EXPECT_FALSE(engine::FindComponent<standin::SdkView>());
    };

    standin::Sdk::Current().MeetConflict();
    manager.signIn(listener);
    finishWith("btnSwitch");
    manager.showSignIn(listener);
    finishWith("btnGuest");
    manager.showTerms(listener);
    finishWith("btnOk");
    ads.ShowInterstitialAd([&] { succeeded = true; });
    finishWith("btnClose");
    ads.ShowRewardedAD(listener);
    finishWith("btnContinue");
}

}  // namespace
}  // namespace quillmere::app
