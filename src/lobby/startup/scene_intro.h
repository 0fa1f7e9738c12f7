#pragma once

#include <string>

#include "engine/scene/component.h"
#include "net/answer.h"
#include "net/params.h"

namespace quillmere::engine {
class Image;
class Slider;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// The title picture between the logo and the lobby. Behind it run the age gate, the version
/// checks, the sign-in, the login with the lobby's data, and the consent and terms that are due.
/// A lost session leads back here, and all of it runs again.
class SceneIntro final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneIntro>& s);

    // Signing in. A `resultCode` is the name of the SDK's result code.
    void ShowSignIn();
    void LoginCallBack(bool isSuccess, const std::string& message, const std::string& resultCode);
    void showSignInCallBack(bool isSuccess, const std::string& resultCode);

    // The game server (scene_intro_login.cpp)
    void Login();
    net::Params LoginData() const;
    engine::Task<> MainGroupData();
    engine::Task<> CommonAsset();
    /// False when a bundle failed.
    engine::Task<bool> loadCommonResource(net::Answer answer);
    void AssetBundleDownloadComplete();

    // Consent, terms and leaving (scene_intro_consent.cpp)
    engine::Task<> MigrationPop();
    /// False when the game is quitting instead of going on.
    engine::Task<bool> MigrationPopup();
    engine::Task<> UlvoTermsPopup();
    void LoadScene();
    void AppQuit();

private:
    void OnStart() override;
    engine::Task<> Start();
    void ShowRandomPicture();
    engine::Task<bool> PassAgeGate();
    engine::Task<bool> LoadDataFiles();
    engine::Task<> RunGauge();
    engine::Task<> ReloadTexts();
    engine::Task<> ShowSignInAfterMessage(std::string text);

    engine::Ref<engine::Image> Image_BG;
    engine::Ref<engine::Slider> mGauge;
    /// The age gate was confirmed during this visit, which the login reports.
    bool mYouth_check_yn = false;
    /// Loading is done, and the gauge runs out instead of starting over.
    bool mGagueEnd = false;
};

}  // namespace quillmere::lobby
