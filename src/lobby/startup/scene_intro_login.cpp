// The intro's dealings with the game server: the login, and the data that the lobby needs.
#include "core/constants.h"
#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "engine/base/numbers.h"
#include "engine/host/host.h"
#include "lobby/startup/scene_intro.h"
#include "lobby/startup/server_id.h"
#include "net/insist.h"
#include "net/network_manager.h"
#include "net/prompts.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/configuration.h"
#include "platform/quib_manager.h"
#include "records/content/resource_data.h"
#include "records/content/title_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/data_manager.h"
#include "session/older/server_data_manager.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::Prefs;
using net::Insist;
using net::NetworkManager;
using platform::QUIBManager;
using session::CacheDataManager;
using session::DataManager;

// Each row pairs a key of the server's answer with the field that takes it, and
// `StoreServerConstants` walks the table. Another integer setting needs a row here and a field in
// the store.
constexpr std::pair<std::string_view, int CacheDataManager::*> kServerConstants[] = {
    {"AD_MISSION_MAX_VALUE", &CacheDataManager::AD_MISSION_MAX_VALUE},
    {"AD_MISSION_REWARD", &CacheDataManager::AD_MISSION_REWARD},
    {"VIDEO_CHAPTER_END_REWARD", &CacheDataManager::VIDEO_CHAPTER_END_REWARD},
    {"GIFT_REFRESH_DELAY_TIME_SECONDS", &CacheDataManager::GIFT_REFRESH_DELAY_TIME_SECONDS},
    {"AUTO_POPUP_OPTION", &CacheDataManager::AUTO_POPUP_OPTION},
};

/// The settings that the story's offers read from the older store.
constexpr std::pair<std::string_view, int session::ServerDataManager::*> kOlderConstants[] = {
    {"VIDEO_ENERGY_EXCHANGE_REWARD", &session::ServerDataManager::VIDEO_ENERGY_EXCHANGE_REWARD},
    {"VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT",
     &session::ServerDataManager::VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT},
    {"VIDEO_STORY_FREE_GEM_REWARD", &session::ServerDataManager::VIDEO_STORY_FREE_GEM_REWARD},
    {"VIDEO_STORY_FREE_GEM_DAILY_LIMIT",
     &session::ServerDataManager::VIDEO_STORY_FREE_GEM_DAILY_LIMIT},
    {"VIDEO_VIEW_LIMIT_PER_DAY", &session::ServerDataManager::VIDEO_VIEW_LIMIT_PER_DAY},
};

constexpr std::string_view kFinalRewards[] = {"AD_MISSION_REWARD_3", "AD_MISSION_REWARD_6",
                                              "AD_MISSION_REWARD_9", "AD_MISSION_REWARD_12",
                                              "AD_MISSION_REWARD_15"};

// Without player info the defaults of `PlayerInfo` are stored, which overwrites whatever an
// earlier sign-in left. `Login` calls this first because `LoginData` reads these three fields back
// from the store.
void RememberPlayer() {
    const auto player = quib::AuthV4::getPlayerInfo().value_or(quib::AuthV4::PlayerInfo{});
    CacheDataManager& store = CacheDataManager::Instance();
    store.playerId = std::to_string(player.playerId);
    store.did = player.did;
    store.playerToken = player.playerToken;
}

void AnnounceLogin() {
    Debug::Log("### [SYSTEM] LOGIN SUCCESS.");
    QUIBManager::shared().setEngagementReady();
    // A missing flag counts as true, so a fresh installation logs "login_1" at its first
    // successful login; storing false keeps later logins from repeating it.
    if (Prefs::GetBool(Prefs::FIRST_LOGIN, true)) {
        CacheDataManager::Instance().SetQuibLog("login_1");
        Prefs::SetBool(Prefs::FIRST_LOGIN, false);
    }
}

// Copies the player's own state of one title onto the shared catalogue entry, where other screens
// such as the prologue popup read it. A title that the catalogue lacks is skipped.
void StoreStanding(const records::TitleUserData::InfoList& standing) {
    const auto title = CacheDataManager::Instance().GetTitleData(standing.seq_title);
    if (!title) return;
    title->possible_play = standing.possible_play;
    title->favorite_yn = standing.favorite_yn;
    title->user_play_count = standing.user_play_count;
    title->start_date = standing.start_date;
    title->publish_day = standing.publish_day;
    title->playMaxChapter = standing.max_seq_chapter;
    title->user_chapter_info_list = standing.user_chapter_info_list;
    title->SetAllinone(standing.allinone_yn);
    title->wait_chapter_info = standing.wait_chapter_info;
    title->publish_chapter_info = standing.publish_chapter_info;
}

// An integer setting that is absent or does not parse keeps the value its field already has. The
// final rewards differ: they are rebuilt from each answer.
void StoreServerConstants(const net::Answer& datas) {
    CacheDataManager& store = CacheDataManager::Instance();
    for (const auto& [name, field] : kServerConstants) {
        if (const auto value = TryParseInt(datas[name].TextOrEmpty())) store.*field = *value;
    }
    session::ServerDataManager& older = session::ServerDataManager::Instance();
    for (const auto& [name, field] : kOlderConstants) {
        if (const auto value = TryParseInt(datas[name].TextOrEmpty())) older.*field = *value;
    }
    if (datas["COST_CHARACTER_NAME_CHANGE"]) {
        older.COST_CHARACTER_NAME_CHANGE = datas["COST_CHARACTER_NAME_CHANGE"].Text();
    }
    // The intro can run more than once, and a failed download also brings a new answer here;
    // without clearing, the rewards would pile up.
    store.AD_MISSION_FINAL_REWARD.clear();
    // The table's order becomes the list's order. A name without a value adds no entry, so if
    // AD_MISSION_REWARD_6 were absent, the text of AD_MISSION_REWARD_9 would stand at index 1.
    for (const std::string_view name : kFinalRewards) {
        if (datas[name]) store.AD_MISSION_FINAL_REWARD.push_back(datas[name].Text());
    }
}

}  // namespace

// Reads the player afresh on each attempt, then sends the login. Success starts the chain of data
// requests in `MainGroupData`.
void SceneIntro::Login() {
    RememberPlayer();
    Debug::Log("### USER ID : " + CacheDataManager::Instance().playerId);
    NetworkManager::Instance().UserLogin(
        LoginData(), Guard([this](const net::Result<>& result) {
            if (result) {
                AnnounceLogin();
                StartTask(MainGroupData());
            } else if (result.CanRetry()) {
                // A retryable failure does not resend the login by itself: the player sees the
                // code and goes back to the sign-in.
                StartTask(ShowSignInAfterMessage(Format("LogIn Error\n{0}", result.Code())));
            } else if (result.IsAbandoned()) {
                // Dropped for a popup that has closed since: the start still needs it.
                Login();
            }
        }));
}

// Expects `RememberPlayer` to have run, since the token, id and did come from the store.
net::Params SceneIntro::LoginData() const {
    const CacheDataManager& store = CacheDataManager::Instance();
    const DeviceFacts device = Host::Facts();
    net::Params body = {{"playerToken", store.playerToken},
                        {"id", store.playerId},
                        {"app_id", quib::Configuration::getAppId()},
                        {"login_type", "QUIB"},
                        {"provider_type", QUIBManager::shared().ProviderTypeCheck()},
                        {"did", store.did},
                        {"device_name", device.model},
                        {"market", "GO"},
                        {"country", store.countryCode},
                        {"os_version", device.osVersion},
                        {"app_version", Host::Current().appVersion},
                        {"channel", "MVK"},
                        {"server_id", ServerId()},
                        {"language", store.language()}};
    // The key is left out, not sent as "N", when the age gate was not confirmed during this visit.
    if (mYouth_check_yn) body.push_back({"youth_check_yn", "Y"});
    return body;
}

// Loads the titles, the lobby frame, the shop and the common bundles strictly one after another.
// `Insist` handles the retries, so a result that still tests false ends the chain, and the intro
// goes no further.
Task<> SceneIntro::MainGroupData() {
    NetworkManager& network = NetworkManager::Instance();
    // The result is kept until the title list has arrived, because that list supplies the ids
    // whose resources are then removed.
    const bool filesWereCleared = DataManager::CachingDelete();

    const auto titles = co_await Insist([&] { return network.TitleInfoData(); });
    if (!titles) co_return;
    for (const auto& standing : titles.value->title_info_list) {
        StoreStanding(*standing);
        if (filesWereCleared) DataManager::ResDeleteRemoveAll(standing->seq_title, false);
    }

    if (!co_await Insist([&] { return network.LobbyFrameData(); })) co_return;
    if (!co_await Insist([&] { return network.ShopData(); })) co_return;
    co_await CommonAsset();
}

// Each round requests the resource list anew instead of reusing the last one. A round that fails
// in `loadCommonResource` shows a message and starts over; an answer that tests false ends the
// loop without reaching `AssetBundleDownloadComplete`.
Task<> SceneIntro::CommonAsset() {
    NetworkManager& network = NetworkManager::Instance();
    while (const auto answer = co_await Insist([&] { return network.RequestCommonResource(); })) {
        if (co_await loadCommonResource(answer.value)) co_return AssetBundleDownloadComplete();
        co_await net::prompts::Error("{Text_mes_68}");
    }
}

// Stores the server's settings, then downloads the listed bundles. The settings stay in place even
// if the download fails, and the next round writes them again.
Task<bool> SceneIntro::loadCommonResource(net::Answer answer) {
    const net::Answer datas = answer["datas"];
    std::vector<std::string> paths;
    std::vector<int> versions;
    try {
        StoreServerConstants(datas);
        // Both lists grow together, so index i names the same bundle in each; the loader receives
        // them as a pair.
        for (const auto& bundle : datas["list"].List<records::AssetBundleData>()) {
            paths.push_back(Constants::AssetBundlePath(bundle->url));
            versions.push_back(bundle->version);
        }
    } catch (const records::BindError& error) {
        // Data that cannot be bound counts as a failed round, so `CommonAsset` reports it and asks
        // again.
        Debug::LogWarning(error.what());
        co_return false;
    }
    // The loader would never report on an empty list.
    if (paths.empty()) co_return true;

    // Turns the loader's callback into something the coroutine can await: the lambda holds its own
    // copy of the future, and setting that one resumes the wait below.
    const Future<bool> loaded;
    session::AssetManager::Instance().assetBundleRequestArray(
        std::move(paths), std::move(versions), 0,
        [loaded](bool isSuccess, int) { loaded.Set(isSuccess); });
    co_return co_await loaded;
}

}  // namespace quillmere::lobby
