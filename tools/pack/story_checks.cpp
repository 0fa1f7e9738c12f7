/*
 * Looks through the XML files of a package for rows that ask for a template the game can't find,
 * or for a key that nothing plays. CheckStories parses each file and groups it by the element name
 * of its rows, which decides the check it gets. Classic scripts stand alone, but action lists must
 * all be read before any action node, because they fill the set of reserved keys that the nodes
 * are held against. Faults are gathered in the caller's list, so one run reports them all.
 */
#include "tools/pack/story_checks.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/base/strings.h"
#include "engine/scene/assets.h"
#include "story/classic/row_table.h"
#include "story/classic/story_event.h"

namespace quillmere::pack {
namespace {

using Kind = Enums::eStoryPrefabType;

/// A file of one bundle, named as a fault should name it.
struct StoryFile {
    std::string place;
    pugi::xml_document document;
    // A view of the package's own bytes, so the package must outlive this file. It has to be the
    // text that `document` was parsed from, or the offsets in RowPlace would point elsewhere.
    std::string_view bytes;

    /// "file:line: row N (CODE)" for a row of the file.
    std::string RowPlace(const pugi::xml_node& row, int index, std::string_view code) const {
        const auto offset = static_cast<std::size_t>(row.offset_debug());
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + offset, '\n');
        return fmt::format("{}:{}: row {} ({})", place, line, index, code);
    }
};

/// The rows of a story table are the root's children of one element name.
std::string_view RowsOf(const pugi::xml_document& document) {
    // The first child speaks for the whole file. A root of another name, or one without children,
    // gives an empty name, and CheckStories then passes the file over.
    const pugi::xml_node root = document.document_element();
    if (root.name() != std::string_view("Root") || !root.first_child()) return {};
    return root.first_child().name();
}

bool HasTemplate(std::string_view name) {
    return engine::Assets::FindTemplate(name) != nullptr;
}

/// The commands that the game asks for a row, with what calls for each.
std::vector<std::pair<Kind, std::string>> CommandsOf(const pugi::xml_node& row) {
    // A row can call for the same command in more than one way. Each call is kept with its own
    // reason, so each gives its own fault.
    std::vector<std::pair<Kind, std::string>> commands;
    const std::string_view code = row.attribute("ActionType").value();
    for (const Kind kind :
         classic::RowTable::CommandsOf(classic::StoryEvent::GetObjectType(code))) {
        commands.emplace_back(kind, "its code");
    }
    if (const auto overlay = classic::RowTable::OverlayOf(row.attribute("String_7").value())) {
        commands.emplace_back(*overlay, "its String_7");
    }
    // ETC holds several entries parted by slashes. Those that stand for no effect need no command
    // and are passed over.
    for (const std::string& entry : engine::Split(row.attribute("ETC").value(), '/')) {
        if (const auto effect = classic::RowTable::EffectOf(entry)) {
            commands.emplace_back(*effect, "its ETC entry " + entry);
        }
    }
    return commands;
}

void CheckClassicScript(const StoryFile& file, Faults& faults) {
    int index = 0;
    for (const pugi::xml_node& row : file.document.document_element().children("ScriptTable")) {
        // Counted before anything can skip the row, so the number in a fault is the row's place
        // among its kind, from 1.
        ++index;
        const std::string_view code = row.attribute("ActionType").value();
        for (const auto& [kind, reason] : CommandsOf(row)) {
            // A command's template goes by the name of its enum value.
            const std::string name = engine::EnumName(kind);
            if (HasTemplate(name)) continue;
            faults.push_back(fmt::format("{}: {} needs the command {}, which has no template",
                                         file.RowPlace(row, index, code), reason, name));
        }
    }
}

using Reserved = std::set<std::string, std::less<>>;

void CheckActionList(const StoryFile& file, Reserved& reserved, Faults& faults) {
    int index = 0;
    for (const pugi::xml_node& row : file.document.document_element().children("ActionInfo")) {
        ++index;
        const std::string_view key = row.attribute("ActionType").value();
        const std::string_view prefab = row.attribute("Prefab").value();
        if (prefab.empty()) {
            // A row without a Prefab has nothing to play, so its key is set aside for
            // CheckActionNode. The set grows over all lists, and a Prefab for the same key in
            // another list doesn't take it out again.
            reserved.emplace(key);
        } else if (!HasTemplate(prefab)) {
            faults.push_back(fmt::format("{}: its Prefab {} names no template",
                                         file.RowPlace(row, index, key), prefab));
        }
    }
}

void CheckActionNode(const StoryFile& file, const Reserved& reserved, Faults& faults) {
    int index = 0;
    for (const pugi::xml_node& line : file.document.document_element().children("Script")) {
        ++index;
        const std::string_view key = line.attribute("mainAction").value();
        if (!reserved.contains(key)) continue;
        faults.push_back(fmt::format("{}: the key {} is reserved, and has no action to play it",
                                     file.RowPlace(line, index, key), key));
    }
}

}  // namespace

void CheckStories(const Package& package, Faults& faults) {
    std::map<std::string, std::vector<StoryFile>, std::less<>> byRows;
    for (const auto& [bundle, files] : package.bundles) {
        for (const PackedFile& packed : files) {
            if (!packed.path.ends_with(".xml")) continue;
            StoryFile file{.place = fmt::format("content/{}.bundle/{}", bundle, packed.path),
                           .bytes = packed.bytes};
            // A malformed file has been reported with its line already.
            if (!file.document.load_buffer(packed.bytes.data(), packed.bytes.size())) continue;
            // Copied, because the view points into the document that the next line moves away.
            const std::string rows(RowsOf(file.document));
            if (!rows.empty()) byRows[rows].push_back(std::move(file));
        }
    }
    // Indexing the map with a name that no file has gives an empty list, so that check simply
    // doesn't run.
    for (const StoryFile& script : byRows["ScriptTable"]) CheckClassicScript(script, faults);
    // A node may be played with any action list, so a key reserved in one is refused.
    Reserved reserved;
    for (const StoryFile& list : byRows["ActionInfo"]) CheckActionList(list, reserved, faults);
    for (const StoryFile& node : byRows["Script"]) CheckActionNode(node, reserved, faults);
}

}  // namespace quillmere::pack
