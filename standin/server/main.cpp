/*
 * Runs the local server as a command-line program: arguments and a TOML file fill one options
 * object, a server is built from it, and the main thread then sleeps until a signal arrives. An
 * interrupt or termination signal ends it with 0. A server that stops by itself, an unreadable
 * settings file or a failed start ends it with 1 and a line on stderr.
 */
#include <fmt/format.h>
#include <toml++/toml.h>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <mutex>

#include "standin/server/local_server.h"

namespace {

using quillmere::standin::LocalServer;
using quillmere::standin::LocalServerOptions;

void ReadSettings(const std::string& file, LocalServerOptions& options) {
    const toml::table settings = toml::parse_file(file);
    // A key that is missing or is not a string becomes an empty string here; a file that cannot be
    // parsed throws.
    options.bodyKey = settings.at_path("cipher.body_key").value_or("");
    options.bodyIv = settings.at_path("cipher.body_iv").value_or("");
    options.certificationKey = settings.at_path("service.certification_key").value_or("");
}

/// Until a signal asks it to stop, or the server stops listening by itself: then it says why
/// and fails.
int ServeUntilInterrupted(LocalServerOptions options) {
    // Blocked before the server starts its threads, so that only the wait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::mutex endMutex;
    std::string end;
    // The reason is stored before the signal goes out, so the woken main thread finds it. The
    // captured locals are declared before the server and so outlive it.
    options.ended = [&](const std::string& why) {
        {
            const std::scoped_lock lock(endMutex);
            end = why;
        }
        // Being blocked, the signal stays pending if it comes before the wait below, so an early
        // stop is not missed.
        kill(getpid(), SIGUSR1);
    };
    const LocalServer server(std::move(options));
    fmt::print("listening on {}\n", server.BaseUrl());
    // Output to a pipe is held in a buffer, so without this a program reading the address could
    // wait for as long as the server runs.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    if (received != SIGUSR1) return 0;
    const std::scoped_lock lock(endMutex);
    fmt::print(stderr, "quillmere-server: {}\n", end);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    LocalServerOptions options;
    std::string dataDir;
    std::string config = "config/local.toml";
    std::error_code unknown;
    // For /opt/q/bin/server this is /opt/q/bin, and the default content folder is
    // /opt/q/data/content. If the link cannot be read, both paths are empty and the default is
    // data/content under the working directory.
    const auto programs = std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
    std::string contentDir = programs.parent_path() / "data/content";

    CLI::App app("Quillmere's local game, content and publisher services");
    app.add_option("--port", options.port, "0 picks a free port")->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "Where the players' state is kept")->required();
    app.add_option("--content-dir", contentDir, "The packed content")->capture_default_str();
    app.add_option("--config", config, "Settings with the body cipher")->capture_default_str();
    app.add_flag("--development", options.development, "Also serve the developer panel's cheats");
    CLI11_PARSE(app, argc, argv);

    try {
        options.dataDir = dataDir;
        options.contentDir = contentDir;
        ReadSettings(config, options);
        return ServeUntilInterrupted(std::move(options));
    } catch (const toml::parse_error& error) {
        fmt::print(stderr, "quillmere-server: {}: {}\n", config, error.description());
    } catch (const std::exception& error) {
        fmt::print(stderr, "quillmere-server: {}\n", error.what());
    }
    return 1;
}
