#include "app/game.h"

#include <fmt/format.h>

#include "app/wiring.h"
#include "engine/base/settings.h"
#include "engine/gfx/screen.h"
#include "engine/host/allocator.h"
#include "engine/host/host.h"
#include "engine/io/folders.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/localizer.h"
#include "lobby/startup/scene_base.h"
#include "standin/server/local_server.h"

namespace quillmere::app {
namespace {

using namespace engine;
using standin::LocalServer;

constexpr std::pair<std::string_view, std::string (LocalServer::*)() const> kServiceAddresses[] = {
    {"service.global", &LocalServer::BaseUrl},
    {"service.korean", &LocalServer::BaseUrl},
    {"service.time_zone", &LocalServer::TimeZoneUrl},
    {"service.account_delete", &LocalServer::AccountDeleteUrl},
};

std::filesystem::path PackedData() {
    return Host::ProgramFolder().parent_path() / "data";
}

void CheckAddress(const Settings& settings, std::string_view name) {
    const std::string& address = settings.GetString(name);
    if (address.starts_with("http://") || address.starts_with("https://")) return;
    throw SettingsError(fmt::format("Setting {} must be an http or https address", name));
}

/// Found wanting at start, rather than in the middle of a story.
void CheckSettings(const Settings& settings) {
    settings.GetAscii("cipher.body_key", 32);
    settings.GetAscii("cipher.body_iv", 16);
    settings.GetAscii("cipher.table_key", 32);
    settings.GetHexDigits("prefs.key_phrase", 32);
    settings.GetHexDigits("prefs.value_phrase", 32);
    settings.GetBytes("prefs.salt", 8);
    settings.GetBytes("prefs.security_salt", 8);
    settings.GetString("app.package_id");
    settings.GetString("sdk.certification_key");
    for (const char* name : {"ads.app_id", "ads.rewarded_unit_id", "ads.interstitial_unit_id"}) {
        settings.GetHexDigits(name, 24);
    }
    for (const char* name : {"links.terms", "links.store", "links.probability"}) {
        CheckAddress(settings, name);
    }
    for (const auto& [name, local] : kServiceAddresses) {
        if (!settings.GetString(name, "").empty()) CheckAddress(settings, name);
    }
    if (!settings.GetString("sdk.sandbox_host", "").empty())
        CheckAddress(settings, "sdk.sandbox_host");
}

void DescribeDevice(const Options& options) {
    Host::Current().language = options.language.empty()   ? Host::LocaleLanguage()
                               : options.language == "ko" ? SystemLanguage::Korean
                                                          : SystemLanguage::English;
    Localizer::Current().SetDeviceLanguage(Host::Current().language);
    if (options.size) Screen::SetSize(options.size->x, options.size->y);
    Screen::SetUnsafeMargins(options.unsafeMargins.x, options.unsafeMargins.y);
}

}  // namespace

Game::Game(const Options& options, WorldOptions worldOptions, std::shared_ptr<LocalServer> server)
    : mServer(std::move(server)), mWorld(worldOptions) {
    ReturnLargeBlocksAtOnce();
    Settings& settings = mWorld.Get<Settings>();
    settings.LoadFile(options.config);
    for (const std::string& assignment : options.overrides) settings.Override(assignment);
    CheckSettings(settings);
    mQa = options.qa || settings.GetBool("qa.panel", false);

    mWorld.Get<Folders>().SetRoot(options.dataDir / "client");
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>(PackedData() / "assets"));
    DescribeDevice(options);
    UseLocalServer(options, worldOptions.wallClock);
    WirePorts();
    if (mQa) WireQaPanel();
}

Game::~Game() = default;

void Game::Start(std::string_view scene) {
    Scenes::Current().LoadNow(std::string(scene));
    if (mQa) PlaceQaPanel();
}

void Game::PlaceQaPanel() {
    const auto base = FindComponent<lobby::SceneBase>();
    Instantiate("qa/QaAdmin", base ? Ref<Object>(&base->GetObject()) : Ref<Object>());
}

void Game::UseLocalServer(const Options& options, WallClock clock) {
    Settings& settings = mWorld.Get<Settings>();
    for (const auto& [name, address] : kServiceAddresses) {
        if (!settings.GetString(name, "").empty()) continue;
        if (!mServer) {
            standin::LocalServerOptions local{
                .dataDir = options.dataDir / "server",
                .contentDir = PackedData() / "content",
                .bodyKey = settings.GetString("cipher.body_key"),
                .bodyIv = settings.GetString("cipher.body_iv"),
                .certificationKey = settings.GetString("service.certification_key", ""),
                .development = mQa};
            if (clock)
                local.clock = [clock] { return std::chrono::system_clock::to_time_t(clock()); };
            mServer = std::make_shared<LocalServer>(std::move(local));
        }
        settings.Set(name, (*mServer.*address)());
    }
    // Only the developer tools' sign-in simulator uses it, so it starts no server of its own.
    if (mServer && settings.GetString("sdk.sandbox_host", "").empty()) {
        settings.Set("sdk.sandbox_host", mServer->SandboxUrl());
    }
}

}  // namespace quillmere::app
