/*
 * Takes the player from the intro picture to signing in, while a gauge runs beside it as a
 * separate task. Start goes through the age question, the version check and the data files in that
 * order, and each must succeed before the next begins. The sign-in callbacks lead either to Login
 * or back to the sign-in screen. The two tasks meet in mGagueEnd: once the bundles are complete
 * and the texts reloaded it is set, and RunGauge then runs out and opens the last popup.
 */
#include "lobby/startup/scene_intro.h"

#include "core/audio/audio_manager.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "net/insist.h"
#include "net/network_manager.h"
#include "net/prompts.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/notices/notice_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::Prefs;
using core::UIControlManager;
using net::NetworkManager;
using platform::QUIBManager;
using popups::BasePopupManager;
using session::CacheDataManager;
using ui::TextTranslator;

// A larger count needs as many pictures in both the US and the KR folder, named like
// New/Intro/KR/Random_title_intro_2.
constexpr int kPictureCount = 3;

// The gauge measures nothing: it cycles while the loading lasts, then runs out.
constexpr float kGaugeTick = 0.02f;
// Each step is what the gauge gains per kGaugeTick: 0.01 per 0.02 s fills it in 2 seconds, and the
// closing 0.05 in 0.4.
constexpr float kCyclingStep = 0.01f;
constexpr float kClosingStep = 0.05f;

}  // namespace

QM_COMPONENT(SceneIntro);

void SceneIntro::Describe(Schema<SceneIntro>& s) {
    QM_FIELD(Image_BG);
    QM_FIELD(mGauge);
}

void SceneIntro::OnStart() {
    StartTask(Start());
}

Task<> SceneIntro::Start() {
    popups::NoticeManager::Instance().mNoticeCheckStart = false;
    ShowRandomPicture();
    core::AudioManager::AudioStopMusic(1);
    // AssetBundleDownloadComplete sets isStart, so it is true when the intro comes round again
    // after a finished load, with popups possibly left from before.
    if (CacheDataManager::Instance().isStart) BasePopupManager::Instance().PopupAllClose();

    if (!co_await PassAgeGate()) {
        // The wait lets the message be read before the game quits.
        ui::Toast("{Text_mes_67}");
        co_await Seconds(2);
        co_return AppQuit();
    }
    co_await Seconds(0.3);
    // Not awaited, so the gauge moves while the checks and downloads below go on.
    StartTask(RunGauge());

    if (!co_await net::Insist([] { return NetworkManager::Instance().VersionCheck(); })) co_return;
    if (!co_await LoadDataFiles()) co_return;
    QUIBManager::shared().signIn(
        Guard([this](bool isSuccess, const std::string& message, const std::string& resultCode) {
            LoginCallBack(isSuccess, message, resultCode);
        }));
}

void SceneIntro::ShowRandomPicture() {
    const std::string path = Format("New/Intro/{0}/Random_title_intro_{1}",
                                    CacheDataManager::Instance().isGlobal() ? "US" : "KR",
                                    World::Current().GetRandom().Range(1, kPictureCount + 1));
    Image_BG->SetSprite(Assets::Current().BuiltIn().Load<Sprite>(path));
    Image_BG->SetNativeSize();
}

Task<bool> SceneIntro::PassAgeGate() {
    // Only a yes is ever stored, so a player who refused is asked again at the next start.
    if (Prefs::GetBool(Prefs::AGE_CHECK)) co_return true;
    const auto respond = co_await BasePopupManager::Instance()
                             .OpenAgeNoticePopup(TextTranslator::Translate("{Text_mes_66}"), {})
                             ->Answered();
    if (respond != core::PopupRespond::YES) co_return false;

    mYouth_check_yn = true;
    CacheDataManager::Instance().SetQuibLog("15age_select");
    Prefs::SetBool(Prefs::AGE_CHECK, true);
    co_return true;
}

/// Waits for all the files, not for the goods alone: the login writes into the catalogue, and a
/// file that came after it would undo that. A failed download offers its own retry.
Task<bool> SceneIntro::LoadDataFiles() {
    // Each round asks for the resource version, then waits until no file is being fetched. If the
    // goods are still empty it shows an error and starts over; false comes only when Insist gives
    // up.
    while (co_await net::Insist([] { return NetworkManager::Instance().ResourceVersion(); })) {
        while (session::FileDownManager::Instance().IsFetchingData()) co_await Seconds(0.1);
        if (!CacheDataManager::Instance().itemGoodsData.empty()) co_return true;
        co_await net::prompts::Error("{Text_mes_13}");
    }
    co_return false;
}

void SceneIntro::LoginCallBack(bool isSuccess, const std::string&, const std::string& resultCode) {
    if (isSuccess) {
        Login();
    } else if (resultCode == "AuthV4HelperImplifiedLoginFail") {
        ShowSignIn();
    } else {
        StartTask(ShowSignInAfterMessage("{network_error_ment}"));
    }
}

void SceneIntro::ShowSignIn() {
    // Any outcome but success ends up here again, so the game does not go on without a sign-in.
    QUIBManager::shared().showSignIn(Guard([this](bool isSuccess, const std::string& resultCode) {
        showSignInCallBack(isSuccess, resultCode);
    }));
}

void SceneIntro::showSignInCallBack(bool isSuccess, const std::string& resultCode) {
    if (isSuccess) {
        Login();
    } else if (resultCode == "AuthV4NetworkError") {
        // Only a network error gets a message; after any other result, the sign-in screen simply
        // returns.
        StartTask(ShowSignInAfterMessage("{network_error_ment}"));
    } else {
        ShowSignIn();
    }
}

Task<> SceneIntro::ShowSignInAfterMessage(std::string text) {
    // Awaited, so that the sign-in screen comes after the message and not over it.
    co_await net::prompts::Error(std::move(text));
    ShowSignIn();
}

void SceneIntro::AssetBundleDownloadComplete() {
    auto& bundles = session::AssetManager::Instance();
    // The AssetManager is shared, so its callbacks are dropped here to keep later downloads from
    // reporting to this scene.
    bundles.downloadProgress = nullptr;
    bundles.downloadCountProgress = nullptr;
    bundles.downloadComplete = nullptr;
    UIControlManager::Instance().ShowIndicator(false);
    CacheDataManager::Instance().isStart = true;
    StartTask(ReloadTexts());
}

/// A common bundle may have brought newer texts.
Task<> SceneIntro::ReloadTexts() {
    co_await ui::TextContainer::instance()->Load("system");
    // Set after the texts are in, because it lets RunGauge go on to popups that should show the
    // newer ones.
    mGagueEnd = true;
}

Task<> SceneIntro::RunGauge() {
    // Ends only when loading is over and the gauge is full. If the end comes at 0.4, the remaining
    // 0.6 takes about 0.24 s at the closing speed.
    for (float value = 0; !mGagueEnd || value < 1;) {
        if (value > 1) value = 0;
        co_await NextFrame();
        // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of
        // 0.02 s adds exactly one step.
        value += (mGagueEnd ? kClosingStep : kCyclingStep) * GetTime().delta / kGaugeTick;
        mGauge->SetValue(value);
    }
    // Only a stored "y" leads straight to the terms; any other value, an empty one included,
    // brings the migration popup.
    const bool hasConsented = CacheDataManager::Instance().migration_check_yn == "y";
    co_await (hasConsented ? UlvoTermsPopup() : MigrationPop());
}

}  // namespace quillmere::lobby
