/*
 * Checks that each module's sources include only from their own module or from those below it in a
 * fixed order. `Check` lists the sources, finds the module of each file and of each name it
 * includes, and reports those that reach upward unless an allowance covers them. Allowances that
 * covered nothing are reported too, so the table has to shrink along with the code. The result is
 * a list of messages, empty when the rules hold.
 */
#include "tools/layers/layers.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include <fmt/format.h>

namespace quillmere::layers {
namespace {

namespace fs = std::filesystem;

// Lowest first, so moving an entry changes what may be included. A nested folder has its own
// place: "ui" may include "ui/text", but not the other way round. A folder that no entry covers,
// such as one directly in "story" that is not listed, is not checked.
constexpr std::string_view kOrder[] = {
    "engine",         "core",         "ui/text", "records",   "session",    "ui",
    "story/tables",   "platform",     "net",     "popups",    "story/buff", "story/classic",
    "story/commands", "story/action", "lobby",   "titlehome", "qa",         "app",
};

// One header instead of its folder, so that the allowances below open up nothing else of the
// lobby.
constexpr std::string_view kTitleStart = "lobby/title/title_start_manager.h";

// Either side may be a file or a folder with all that lies below it. The reason is printed when an
// allowance is no longer needed.
constexpr Allowance kAllowed[] = {
    {"core/audio/audio_manager.cpp", "session",
     "sounds come from the delivered bundles, and the player's region and settings choose them"},
    {"core/scene/bc_scene.cpp", "session", "a screen counts the popups open and waiting"},
    {"core/scene/ui_control_manager.cpp", "session",
     "the popups' backdrop waits for the popups open and waiting"},
    {"core/scene/ui_control_manager.cpp", "ui/text", "it translates the texts that it shows"},
    {"core/scene/ui_control_manager_rewards.cpp", "session",
     "a reward is shown from the catalogue's goods"},
    {"core/scene/ui_control_manager_rewards.cpp", "records",
     "a reward is shown from the catalogue's goods"},
    {"core/util/ugui_util.cpp", "session", "it reads the player's region and the server clock"},
    {"core/util/ugui_util.cpp", "records", "it reads the server clock"},
    {"core/util/ugui_util.cpp", "ui/text", "it translates the times that it writes"},
    {"core/util/ui_manager_base.cpp", "session",
     "its pictures come from the content server, checked against the delivered versions"},
    {"records", "session", "records read and fill the client's store"},
    {"story/classic", kTitleStart, "the running title is entered and left through it"},
    {"story/commands", kTitleStart, "the running title is entered and left through it"},
    {"story/action", kTitleStart, "the running title is entered and left through it"},
    {"story/classic/scene_story_skip.cpp", "story/commands/flow_lines.h",
     "a skip runs the jump command's load itself for every jump row it passes"},
};

constexpr Rules kGame{kOrder, kAllowed};

/// Whether `path` is `folder`, or lies below it.
bool Under(std::string_view path, std::string_view folder) {
    // The slash keeps "ui" from holding "uikit/a.h". The sizes are compared first, so that the
    // index stays within the path.
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

/// The place in the order of the module that holds `path`: its longest folder.
std::optional<std::size_t> ModuleOf(std::string_view path, const Rules& rules) {
    std::optional<std::size_t> found;
    for (std::size_t at = 0; at < rules.order.size(); ++at) {
        // "ui/text/label.h" lies under both "ui" and "ui/text", and the longer one wins whatever
        // their order in the table.
        if (Under(path, rules.order[at]) &&
            (!found || rules.order[at].size() > rules.order[*found].size())) {
            found = at;
        }
    }
    return found;
}

/// The quoted name of an include line, or nothing.
std::optional<std::string> Included(std::string_view line) {
    // Each line is read by itself, so an include in an inactive `#if` branch counts like any
    // other. Names in angle brackets give nothing.
    const auto skipSpace = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipSpace();
    if (!line.starts_with('"')) return std::nullopt;
    line.remove_prefix(1);
    const auto end = line.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(0, end));
}

}  // namespace

const Rules& GameRules() {
    return kGame;
}

std::vector<std::string> Check(const fs::path& src, const Rules& rules) {
    std::vector<std::string> files;
    std::error_code error;
    // A failure to open or to step ends the loop through `error`, and is returned below as the
    // only problem.
    for (fs::recursive_directory_iterator it(src, error), end; !error && it != end;
         it.increment(error)) {
        const auto extension = it->path().extension();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            // Relative and with forward slashes on every platform, as the tables are written.
            files.push_back(it->path().lexically_relative(src).generic_string());
        }
    }
    if (error) return {fmt::format("{}: {}", src.string(), error.message())};
    // An empty folder is a problem, since a wrong path would otherwise look like one that keeps
    // the rules.
    if (files.empty()) return {fmt::format("{}: there are no sources to check", src.string())};
    // The file system lists files in no fixed order, and sorting keeps the messages the same from
    // run to run.
    std::ranges::sort(files);

    std::vector<std::string> problems;
    std::vector<bool> used(rules.allowed.size());
    for (const std::string& file : files) {
        const auto from = ModuleOf(file, rules);
        if (!from) continue;
        std::ifstream stream(src / file);
        std::string line;
        for (int number = 1; std::getline(stream, line); ++number) {
            const auto name = Included(line);
            if (!name) continue;
            const auto to = ModuleOf(*name, rules);
            // With "core" at 1 and "session" at 4, session may include core, but core needs an
            // allowance for session. Names outside the modules are passed over.
            if (!to || *to <= *from) continue;
            const auto allowance = std::ranges::find_if(rules.allowed, [&](const Allowance& a) {
                return Under(file, a.from) && Under(*name, a.to);
            });
            if (allowance != rules.allowed.end()) {
                // Only the first allowance that fits is marked, so a second one that covers just
                // the same includes is reported as unneeded.
                used[allowance - rules.allowed.begin()] = true;
                continue;
            }
            problems.push_back(
                fmt::format("src/{}:{}: {} includes \"{}\" of {}, which stands above it", file,
                            number, rules.order[*from], *name, rules.order[*to]));
        }
    }
    for (std::size_t at = 0; at < rules.allowed.size(); ++at) {
        // An allowance is also unused when its include now points downward, because such includes
        // are passed over before the allowances are searched.
        if (used[at]) continue;
        const Allowance& a = rules.allowed[at];
        problems.push_back(
            fmt::format("{} may include {} ({}), but no longer does: remove the "
                        "allowance",
                        a.from, a.to, a.reason));
    }
    return problems;
}

}  // namespace quillmere::layers
