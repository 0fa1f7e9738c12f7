#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/game.h"
#include "engine/host/host.h"
#include "engine/host/window.h"
#include "engine/io/folder_lock.h"

using namespace quillmere;

int main(int argc, char** argv) {
    app::Options options{.dataDir = app::Options::DefaultDataDir()};
    CLI::App cli("Quillmere, a library of interactive stories.");
    cli.set_version_flag("--version", "Quillmere " + engine::Host().appVersion);
    options.Declare(cli);
    CLI11_PARSE(cli, argc, argv);

    // Two copies on one data folder would write over each other's saves. The game holds the
    // folder itself once it can use it; a folder that it cannot use is said by its own windows.
    if (engine::FolderLock::HeldElsewhere(options.dataDir)) {
        // Said before the game's texts are loaded, in the language that the game would speak.
        const bool korean = options.language.empty()
                                ? engine::Host::LocaleLanguage() == engine::SystemLanguage::Korean
                                : options.language == "ko";
        const std::string message =
            korean ? fmt::format("Quillmere가 이미 데이터 폴더 {}(으)로 실행 중이에요.",
                                 options.dataDir.string())
                   : fmt::format("Quillmere is already running with the data folder {}.",
                                 options.dataDir.string());
        fmt::print(stderr, "quillmere: {}\n", message);
        // The window says it without the folder, which means nothing to a player.
        engine::Window::ShowMessage("Quillmere",
                                    korean ? "Quillmere가 이미 다른 창에서 실행 중이에요."
                                           : "Quillmere is already open in another window.");
        return 1;
    }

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
