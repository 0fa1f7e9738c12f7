/*
 * Binds the command line to an Options object and works out where settings and saves are by
 * default. Declare hands CLI11 references to the members and callbacks that hold this object, so
 * the object must stay in place until parsing is done.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/gfx/bitmap.h"
#include "engine/host/host.h"

namespace quillmere::app {
namespace {

// Wants exactly two integers between least and kMaxImageSide. With 'x' as separator "640x480"
// gives {640, 480}; "640" has one part, so both numbers become -1, which is below every least in
// use and ends in the error.
glm::ivec2 ParsePair(const std::string& flag, const std::string& text, char separator, int least) {
    const auto parts = engine::Split(text, separator);
    glm::ivec2 pair;
    for (const int i : {0, 1}) {
        pair[i] = parts.size() == 2 ? engine::TryParseInt(parts[i]).value_or(-1) : -1;
        if (pair[i] < least || pair[i] > engine::kMaxImageSide) {
            throw CLI::ValidationError(flag, "needs two numbers of pixels, not " + text);
        }
    }
    return pair;
}

}  // namespace

std::filesystem::path Options::DefaultConfig() {
    const std::filesystem::path local = "config/local.toml";
    if (std::filesystem::exists(local)) return local;
    // Three levels up from the program; the ".." parts are resolved as text, and nobody checks
    // that the result exists.
    return (engine::Host::ProgramFolder() / "../../.." / local).lexically_normal();
}

std::filesystem::path Options::DefaultDataDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (data && *data) return std::filesystem::path(data) / "quillmere";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/quillmere";
}

void Options::Declare(CLI::App& cli) {
    // Reaches just the options added after it, so it stays first. A repeated flag then takes its
    // last value, while --set overrides this below to keep all of its values.
    cli.option_defaults()->take_last();
    cli.add_option("--config", config, "The settings file")->type_name("FILE");
    cli.add_option("--set", overrides, "Overrides one setting")
        ->type_name("SECTION.KEY=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    cli.add_option("--data-dir", dataDir, "Where saves and downloads are kept")->type_name("DIR");
    cli.add_option("--lang", language, "The device's language")->check(CLI::IsMember({"en", "ko"}));
    cli.add_option_function<std::string>(
           "--size", [this](const std::string& text) { size = ParsePair("--size", text, 'x', 16); },
           "The size of the screen")
        ->type_name("WxH");
    cli.add_option_function<std::string>(
           "--safe-area",
           [this](const std::string& text) {
               unsafeMargins = ParsePair("--safe-area", text, ',', 0);
           },
           "Pixels that a notch and a gesture bar cover")
        ->type_name("TOP,BOTTOM");
    cli.add_flag("--qa", qa, "A developer run, with the developer panel and the server's cheats");
}

}  // namespace quillmere::app
