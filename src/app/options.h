#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quillmere::app {

/// What the command line can say about a run.
struct Options {
    /// config/local.toml of the working folder, or else of the checkout that was built.
    static std::filesystem::path DefaultConfig();
    static std::filesystem::path DefaultDataDir();

    /// Adds the flags to a command line that will be parsed into this object.
    void Declare(CLI::App& cli);

    std::filesystem::path config = DefaultConfig();
    /// Each "section.key=value".
    std::vector<std::string> overrides;
    std::filesystem::path dataDir;
    /// "en" or "ko"; empty for the locale's.
    std::string language;
    std::optional<glm::ivec2> size;
    /// Covered pixels at the top and at the bottom.
    glm::ivec2 unsafeMargins{0, 0};
    /// A developer run: the developer panel, and a local server that answers its cheats. The
    /// setting qa.panel does the same.
    bool qa = false;
};

}  // namespace quillmere::app
