// The intro's closing steps: the service-transfer consent, the developer's terms, the lobby.
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/host/host.h"
#include "lobby/startup/scene_intro.h"
#include "net/insist.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/notices/notice_manager.h"
#include "session/cache_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::PopupRespond;
using core::Prefs;
using popups::BasePopupManager;
using session::CacheDataManager;

// In seconds. It separates the consent from the terms, and one showing of the terms from the next
// check.
constexpr double kPauseAfterPopup = 0.7;
/// The stored version of an installation that has never reached the lobby.
constexpr std::string_view kNoVersion = "0";

// Falls back to `kNoVersion` when nothing is stored. `LoadScene` writes the value at the end of
// the intro, so until then it tells of an earlier visit.
std::string LastVersionPlayed() {
    return Prefs::GetString(Prefs::APP_VERSION, kNoVersion);
}

// False means that the request was given up, and both callers then stop before the terms.
Task<bool> SendConsent() {
    const auto sent =
        co_await net::Insist([] { return net::NetworkManager::Instance().MigrationCheck(); });
    co_return static_cast<bool>(sent);
}

Task<> ShowConsentResult(std::string message) {
    co_await BasePopupManager::Instance().OpenMigrationResultPopup(message, {})->Answered();
}

}  // namespace

// Asks the player, or records the consent silently, and goes on to the terms. With
// `migrationToUlvo` set, country "US" gets the popup while "KR" takes the silent branch; without
// it, both are asked.
Task<> SceneIntro::MigrationPop() {
    CacheDataManager& store = CacheDataManager::Instance();
    const bool isInUs = store.countryCode == "US" || store.countryCode == "USA";
    if (!store.migrationToUlvo || isInUs) {
        if (!co_await MigrationPopup()) co_return;
        co_await Seconds(kPauseAfterPopup);
    } else {
        // Outside the US, a transfer that has taken place is not put to the player.
        store.migration_check_yn = "y";
        if (!co_await SendConsent()) co_return;
    }
    co_await UlvoTermsPopup();
}

Task<bool> SceneIntro::MigrationPopup() {
    const PopupRespond respond =
        co_await BasePopupManager::Instance().OpenMigrationPopup({})->Answered();

    CacheDataManager& store = CacheDataManager::Instance();
    std::string message;
    if (respond == PopupRespond::YES) {
        store.migration_check_yn = "y";
        message = store.GetLocalizationData("ui_transferofservice_notice_agree");
    } else if (respond == PopupRespond::NO) {
        store.migration_check_yn = "n";
        // Refusing a transfer that has already happened ends the game: the refusal is shown,
        // nothing is sent, and false keeps `MigrationPop` from opening the terms.
        if (store.migrationToUlvo) {
            co_await ShowConsentResult(ui::TextTranslator::Translate("{Text_Transfer_refuse}"));
            AppQuit();
            co_return false;
        }
        message = store.GetLocalizationData("ui_transferofservice_notice_disagree");
    }

    // The answer goes out before its result is shown, so the player reads the confirmation only
    // once the request has succeeded.
    if (!co_await SendConsent()) co_return false;
    co_await ShowConsentResult(message);
    co_return true;
}

Task<> SceneIntro::UlvoTermsPopup() {
    // A stored version of "0" skips the terms altogether; any other version repeats them until
    // `ULVO_TERMS` is true.
    while (LastVersionPlayed() != kNoVersion && !Prefs::GetBool(Prefs::ULVO_TERMS)) {
        const PopupRespond respond =
            co_await BasePopupManager::Instance().OpenUlvoTerms({})->Answered();
        // Closing the terms is not agreeing to them, so they come back.
        if (respond == PopupRespond::YES) Prefs::SetBool(Prefs::ULVO_TERMS, true);
        co_await Seconds(kPauseAfterPopup);
    }
    // The stack would drop the request while it is still opening this scene's curtain.
    co_await While([] { return core::BCSceneManager::Instance().IsChanging(); });
    LoadScene();
}

void SceneIntro::LoadScene() {
    // This has to follow the terms loop, because storing the version first would make a new
    // installation look like an old one. The flag is set along with it, so a player who was spared
    // the terms on the first visit is not asked on the next; after an update it is already true
    // here.
    if (const std::string& version = Host::Current().appVersion; LastVersionPlayed() != version) {
        Prefs::SetString(Prefs::APP_VERSION, version);
        Prefs::SetBool(Prefs::ULVO_TERMS, true);
    }
    popups::NoticeManager::Instance().mNoticeCheckStart = true;
    core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_PUSH,
                                                 Enums::Scene::Scene_Main,
                                                 Enums::SceneAniType::Slide, "000000");
}

void SceneIntro::AppQuit() {
    World::Current().RequestQuit();
}

}  // namespace quillmere::lobby
