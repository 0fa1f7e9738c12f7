/*
 * Runs the packing from the command line: convert the sources, check the result, and write it if
 * no fault was found. Faults go to stderr and make the exit code 1.
 */
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/base/settings.h"
#include "engine/scene/world.h"
#include "tools/pack/checks.h"

using namespace quillmere;

int main(int argc, char** argv) {
    std::filesystem::path source = ".", output, cache, config;
    CLI::App cli("Packs assets/ and content/ for the game and the content server.");
    cli.add_option("--source", source, "The folder that holds assets/ and content/");
    cli.add_option("--output", output, "Where the packed files go")->required();
    cli.add_option("--cache", cache, "Where rendered pictures and sounds are kept")->required();
    cli.add_option("--config", config, "The settings with the bundle password");
    CLI11_PARSE(cli, argc, argv);

    pack::Faults faults;
    try {
        // Must outlive the checks and the writing, which both work in the current world and its
        // settings.
        engine::World world;
        world.Get<engine::Settings>().LoadFile(config.empty() ? source / "config/local.toml"
                                                              : config);
        const pack::Package package =
            ConvertSources(source, pack::Converter(source, cache), faults);
        // Runs even if some files failed to convert, so that one run reports as much as it can.
        CheckPackage(package, faults);
        if (faults.empty()) WritePackage(package, output);
    } catch (const std::exception& error) {
        faults.emplace_back(error.what());
    }
    for (const std::string& fault : faults) fmt::print(stderr, "error: {}\n", fault);
    return faults.empty() ? 0 : 1;
}
