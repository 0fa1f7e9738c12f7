/*
 * Puts the game together: loads and checks the settings, sets the folders, describes the device,
 * checks the storage and wires the ports, after which Start loads a scene. The storage check looks
 * at the data folder, takes its lock and then starts the local server, and it stops at the first
 * step that fails. A failure does not stop the constructor, and Check can be called again. The
 * server's addresses go into the service settings that were left empty.
 */
#include "app/game.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>

#include "app/wiring.h"
#include "core/ports/ports.h"
#include "core/ports/storage_port.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/gfx/screen.h"
#include "engine/host/allocator.h"
#include "engine/host/host.h"
#include "engine/io/folder_check.h"
#include "engine/io/folder_lock.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/localizer.h"
#include "lobby/startup/scene_base.h"
#include "standin/server/local_server.h"

namespace quillmere::app {
namespace {

using namespace engine;
using standin::LocalServer;

// Pairs a service's setting with the server method that gives its local address. CheckSettings
// uses the names and UseLocalServer both halves, so an entry added here is both checked and filled
// in.
constexpr std::pair<std::string_view, std::string (LocalServer::*)() const> kServiceAddresses[] = {
    {"service.global", &LocalServer::BaseUrl},
    {"service.korean", &LocalServer::BaseUrl},
    {"service.time_zone", &LocalServer::TimeZoneUrl},
    {"service.account_delete", &LocalServer::AccountDeleteUrl},
};

// Lies beside the program's folder: for game/bin it is game/data.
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
    // The values are dropped; the getters are called for their checks of length and form.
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
        // An empty address is allowed here, because UseLocalServer fills it in later.
        if (!settings.GetString(name, "").empty()) CheckAddress(settings, name);
    }
    if (!settings.GetString("sdk.sandbox_host", "").empty())
        CheckAddress(settings, "sdk.sandbox_host");
}

void DescribeDevice(const Options& options) {
    // No option means the language of the locale, "ko" means Korean, and any other text, such as
    // "fr", means English.
    Host::Current().language = options.language.empty()   ? Host::LocaleLanguage()
                               : options.language == "ko" ? SystemLanguage::Korean
                                                          : SystemLanguage::English;
    Localizer::Current().SetDeviceLanguage(Host::Current().language);
    if (options.size) Screen::SetSize(options.size->x, options.size->y);
    Screen::SetUnsafeMargins(options.unsafeMargins.x, options.unsafeMargins.y);
}

}  // namespace

/// Looks at the data folder before the game stores anything in it, holds it for this copy of the
/// game, and starts the local server, whose files lie there too, only once the folder can take
/// them: a server that cannot keep its players would only fail every request.
class Game::Storage final : public core::StoragePort {
public:
    Storage(Game& game, const Options& options, WallClock clock)
        : mGame(game), mOptions(options), mClock(std::move(clock)) {}

    Problem Check() override {
        // After one success the folder is not looked at again and the server is not set up twice.
        if (mReady) return Problem::None;
        if (const Problem problem = Look(); problem != Problem::None) {
            mHadProblem = true;
            return problem;
        }
        if (const Problem problem = Hold(); problem != Problem::None) {
            mHadProblem = true;
            return problem;
        }
        try {
            // Handlers are tried in order, so the two particular errors must stand before
            // std::exception, which takes the rest as damage.
            mGame.UseLocalServer(mOptions, mClock);
        } catch (const standin::FolderInUse& error) {
            return CannotServe(error, Problem::InUse);
        } catch (const standin::FolderPathTooLong& error) {
            return CannotServe(error, Problem::PathTooLong);
        } catch (const std::exception& error) {
            return CannotServe(error, Problem::Damaged);
        }
        mReady = true;
        // Opened while the folder could not be read, the preferences hold nothing of what the file
        // holds now.
        if (mHadProblem && World::Current().Find<Preferences>()) {
            World::Current().Install(std::make_shared<Preferences>());
        }
        return Problem::None;
    }

    // Takes no lock, starts no server and changes no state, so it can be asked while the game is
    // running.
    Problem CheckAgain() override { return Look(); }

private:
    // Look casts one enum to the other by its number, so the two must keep the same order. A
    // member added to just one of them before PathTooLong stops the build here.
    static_assert(static_cast<int>(FolderProblem::PathTooLong) ==
                  static_cast<int>(Problem::PathTooLong));

    Problem Look() const {
        const FolderCheck check = CheckFolder(mOptions.dataDir, {Preferences::File()});
        if (check.problem != FolderProblem::None) {
            LogWarning(fmt::format("The data folder cannot be used: {}", check.detail));
        }
        return static_cast<Problem>(check.problem);
    }

    /// Two copies on one data folder would write over each other's saves.
    Problem Hold() {
        // A lock taken by an earlier Check is kept, so a retry after a server failure does not let
        // go of the folder. Otherwise emplace drops the failed attempt and makes a new one.
        if (mLock && mLock->Held()) return Problem::None;
        mLock.emplace(mOptions.dataDir);
        switch (mLock->GetState()) {
            case FolderLock::State::Held: return Problem::None;
            case FolderLock::State::HeldElsewhere:
                LogWarning(fmt::format("Another copy of the game is using the data folder {}",
                                       mOptions.dataDir.string()));
                return Problem::InUse;
            case FolderLock::State::Unusable: break;
        }
        LogWarning(
            fmt::format("The data folder cannot be held: {}", std::strerror(mLock->Error())));
        return static_cast<Problem>(FolderProblemOf(mLock->Error()));
    }

    Problem CannotServe(const std::exception& error, Problem problem) {
        LogWarning(fmt::format("The local server cannot start: {}", error.what()));
        // The lock stays held and mReady stays false, so the next Check goes through the steps
        // again and tries the server once more.
        mHadProblem = true;
        return problem;
    }

    Game& mGame;
    Options mOptions;
    WallClock mClock;
    std::optional<FolderLock> mLock;
    bool mReady = false;
    // Set by a failed Check and not cleared afterwards. A later success then knows that
    // preferences opened in the meantime must be replaced.
    bool mHadProblem = false;
};

Game::Game(const Options& options, WorldOptions worldOptions, std::shared_ptr<LocalServer> server)
    : mServer(std::move(server)), mWorld(worldOptions) {
    ReturnLargeBlocksAtOnce();
    Settings& settings = mWorld.Get<Settings>();
    settings.LoadFile(options.config);
    // Applied after the file and before the check, so an override wins over the file and is
    // checked like any other value.
    for (const std::string& assignment : options.overrides) settings.Override(assignment);
    CheckSettings(settings);
    // Must be known before the storage check below, since UseLocalServer passes it on to the
    // server.
    mQa = options.qa || settings.GetBool("qa.panel", false);

    // The game's files go under client and the server's under server, so the one lock on the data
    // folder covers both.
    mWorld.Get<Folders>().SetRoot(options.dataDir / "client");
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>(PackedData() / "assets"));
    DescribeDevice(options);
    // What is wrong is said once the window shows, by the first scene.
    core::InstallPort<core::StoragePort>(
        std::make_shared<Storage>(*this, options, worldOptions.wallClock))
        .Check();
    WirePorts();
    if (mQa) WireQaPanel();
}

Game::~Game() = default;

void Game::Start(std::string_view scene) {
    Scenes::Current().LoadNow(std::string(scene));
    if (mQa) PlaceQaPanel();
}

void Game::PlaceQaPanel() {
    // A scene without a SceneBase is allowed; the panel then gets an empty Ref.
    const auto base = FindComponent<lobby::SceneBase>();
    Instantiate("qa/QaAdmin", base ? Ref<Object>(&base->GetObject()) : Ref<Object>());
}

void Game::UseLocalServer(const Options& options, WallClock clock) {
    Settings& settings = mWorld.Get<Settings>();
    for (const auto& [name, address] : kServiceAddresses) {
        // An address that was given is kept. The server is made at the first empty one, so with
        // all addresses given none is created here.
        if (!settings.GetString(name, "").empty()) continue;
        if (!mServer) {
            standin::LocalServerOptions local{
                .dataDir = options.dataDir / "server",
                .contentDir = PackedData() / "content",
                .bodyKey = settings.GetString("cipher.body_key"),
                .bodyIv = settings.GetString("cipher.body_iv"),
                .certificationKey = settings.GetString("service.certification_key", ""),
                .development = mQa};
            // The server wants whole seconds, so the clock is wrapped. It is captured by copy
            // because the server outlives this call.
            if (clock)
                local.clock = [clock] { return std::chrono::system_clock::to_time_t(clock()); };
            // If this throws, mServer is still empty and no address has been written, so a later
            // Check can start over.
            mServer = std::make_shared<LocalServer>(std::move(local));
        }
        // Calls the method named in the table on the server; for service.time_zone that is
        // TimeZoneUrl.
        settings.Set(name, (*mServer.*address)());
    }
    // Only the developer tools' sign-in simulator uses it, so it starts no server of its own.
    if (mServer && settings.GetString("sdk.sandbox_host", "").empty()) {
        settings.Set("sdk.sandbox_host", mServer->SandboxUrl());
    }
}

}  // namespace quillmere::app
