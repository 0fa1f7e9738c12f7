#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "engine/io/folder_lock.h"
#include "tools/drive/script.h"

using namespace quillmere;

namespace {

void Report(drive::Driver& driver, const std::filesystem::path& file, const std::exception& error) {
    const auto& log = driver.Log();
    for (const auto& line : std::span(log).last(std::min<std::size_t>(log.size(), 12))) {
        fmt::print(stderr, "log: {}\n", line);
    }
    const auto shot = drive::ShotFolder() / (file.stem().string() + ".failed.png");
    fmt::print(stderr, "{}\n  The screen is in {}\n", error.what(), shot.string());
    driver.SaveScreenshot(shot);
}

}  // namespace

int main(int argc, char** argv) try {
    std::filesystem::path file;
    drive::DriverOptions options;
    CLI::App cli("Plays Quillmere from a script, without a display.");
    cli.add_option("script", file, "The journey to play")->required();
    options.Declare(cli);
    CLI11_PARSE(cli, argc, argv);

    // Parsed again, with the script's own flags first so that the command line wins.
    const drive::Script script(file);
    std::vector<std::string> arguments = script.Flags();
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    std::ranges::reverse(arguments);
    cli.parse(arguments);
    if (options.scene == "none") options.scene.clear();
    options.journey = file.stem().string();
    // The journeys' folder keeps a reduced copy of each of their pictures; a script elsewhere,
    // such as a copy for a long run, is compared with none.
    if (const auto kept = file.parent_path() / "shots"; std::filesystem::is_directory(kept)) {
        options.keptShots = kept;
        options.acceptShots = std::getenv("QUILLMERE_ACCEPT_SHOTS") != nullptr;
    }

    // A journey keeps its data in a folder named after it, so that a path that the game shows is
    // the same in every run. Should another run hold it, a fresh folder of its own will do.
    std::optional<engine::FolderLock> lock;
    if (options.dataDir.empty()) {
        const auto folder = drive::ShotFolder().parent_path() / "drive" / file.stem();
        if (lock.emplace(folder); lock->Held()) {
            options.dataDir = folder / "data";
            std::filesystem::remove_all(options.dataDir);
        }
    }
    int status = 0;
    {
        drive::Driver driver(options);
        try {
            script.Play(driver);
        } catch (const std::exception& error) {
            Report(driver, file, error);
            status = 1;
        }
    }
    std::error_code ignored;
    if (lock && lock->Held()) std::filesystem::remove_all(options.dataDir, ignored);
    return status;
} catch (const std::exception& error) {
    fmt::print(stderr, "quillmere-drive: {}\n", error.what());
    return 1;
}
