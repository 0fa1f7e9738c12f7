#include "support/services/sdk_test.h"

#include "engine/io/folders.h"
#include "platform/quib/bridge/orlix_plugin.h"

namespace quillmere::test {

void SdkTest::InstallSdk() {
    mWorld->Get<engine::Folders>().SetRoot(TempFolder());
    mWorld->Get<engine::Settings>().LoadFile("config/local.toml");
    for (const std::string name : {"SignIn", "Conflict", "Notice"}) {
        AddAsset("standin/" + name + ".xml", "<Object><SdkView/></Object>");
    }
    AddAsset("standin/Interstitial.xml",
             R"(<Object><VideoView mSeconds="10" mCloseAtEnd="true"/></Object>)");
    AddAsset("standin/RewardedVideo.xml", "<Object><VideoView/></Object>");
    standin::Sdk::Install();
    quib::QUIBOrlixPlugin::OnAfterSceneLoad();
}

void SdkTest::Choose(const std::string& viewName, const std::string& choice) {
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(View()); })) << viewName;
    EXPECT_EQ(View()->Name(), viewName);
    View()->Choose(choice);
    Step(2);
}

}  // namespace quillmere::test
