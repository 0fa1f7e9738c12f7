#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/game.h"
#include "engine/host/host.h"
#include "engine/host/window.h"

using namespace quillmere;

int main(int argc, char** argv) {
    app::Options options{.dataDir = app::Options::DefaultDataDir()};
    CLI::App cli("Quillmere, a library of interactive stories.");
    cli.set_version_flag("--version", "Quillmere " + engine::Host().appVersion);
    options.Declare(cli);
    CLI11_PARSE(cli, argc, argv);

    try {
        engine::Window window("Quillmere", options.size);
        options.size = window.Size();
        app::Game game(
            options, {.seed = std::random_device()(), .wallClock = std::chrono::system_clock::now});
        game.Start();
        window.Run(game.GetWorld());
    } catch (const std::exception& error) {
        fmt::print(stderr, "quillmere: {}\n", error.what());
        return 1;
    }
}
