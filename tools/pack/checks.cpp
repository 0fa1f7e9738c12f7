/*
 * Checks a converted package by loading it through the engine and gathers what goes wrong as lines
 * of text. The text tables are read first, because the later passes look up the keys they define.
 * The assets then become the built-in source of the current world and each bundle is mounted,
 * after which files are loaded through their own source. Some faults are written here; the rest
 * arrive as error messages of the log, which CheckPackage redirects into the same list.
 */
#include "tools/pack/checks.h"

#include <fmt/format.h>
#include <pugixml.hpp>
#include <set>

#include "core/scene/popup_manager.h"
#include "engine/anim/machine.h"
#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/base/strings.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "tools/pack/story_checks.h"

namespace quillmere::pack {
namespace {

using namespace engine;
using Keys = std::set<std::string, std::less<>>;

constexpr std::string_view kTextFolder = "text/system/";
constexpr std::string_view kLanguages[] = {"Korean", "English"};

// Kinds that CheckFiles loads by extension. Templates are not among them: they are XML and go
// through CheckXml.
const AssetKind kCheckedKinds[] = {
    AssetKind::Of<Clip>(),         AssetKind::Of<Machine>(),     AssetKind::Of<Material>(),
    AssetKind::Of<SkeletonData>(), AssetKind::Of<SpriteAtlas>(),
};

std::shared_ptr<MemorySource> SourceOf(const Files& files) {
    auto source = std::make_shared<MemorySource>();
    for (const auto& [path, bytes] : files) source->Add(path, bytes);
    return source;
}

// A key is what stands between '{' and the next '}'. Braces that are empty or start with something
// other than a letter, such as {0}, are placeholders and pass. Without a closing brace, the rest
// of the text counts as the key.
void CheckKeys(const std::string& path, std::string_view text, const Keys& keys, Faults& faults) {
    for (auto open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        const std::string_view key = text.substr(open + 1, text.find('}', open) - open - 1);
        // std::isalpha is undefined for negative values, which the bytes of Korean text can give
        // as plain char, hence the cast.
        const bool isPlaceholder = key.empty() || !std::isalpha(static_cast<unsigned char>(key[0]));
        if (!isPlaceholder && !keys.contains(key)) {
            faults.push_back(fmt::format("{}: there is no text {{{}}}", path, key));
        }
    }
}

// Returns the first cell of each row of the tables. One set serves all tables, so a key repeated
// in another file is also a duplicate. A row with a fault still adds its key, which spares its
// users a second message.
Keys CheckTextTables(const Files& assets, Faults& faults) {
    Keys keys;
    for (const auto& [path, bytes] : assets) {
        if (!path.starts_with(kTextFolder)) continue;
        const auto rows = Split(bytes, '\n');
        const auto header = Split(rows.front(), '\t');
        for (const std::string_view language : kLanguages) {
            if (std::ranges::count(header, language) == 0) {
                faults.push_back(fmt::format("{}: there is no column {}", path, language));
            }
        }
        for (std::size_t line = 1; line < rows.size(); ++line) {
            if (IsBlank(rows[line]) || rows[line].starts_with('#')) continue;
            const auto cells = Split(rows[line], '\t');
            const std::string place = fmt::format("{}:{}: {}", path, line + 1, cells.front());
            if (cells.size() != header.size() || std::ranges::count(cells, "") > 0) {
                faults.push_back(place + " needs one text for each language");
            }
            if (!keys.emplace(cells.front()).second) faults.push_back(place + " is defined twice");
        }
    }
    // A text may quote another.
    for (const auto& [path, bytes] : assets) {
        // This needs a second pass, since the quoted key may stand in a later row or table.
        if (path.starts_with(kTextFolder)) CheckKeys(path, bytes, keys, faults);
    }
    return keys;
}

// Well-formed XML with another root than Object is not a template and is left alone. Malformed XML
// goes on to LoadTemplate, so that its error reaches the log.
void CheckXml(const PackedFile& file, AssetSource& source, const Keys& keys, Faults& faults) {
    pugi::xml_document document;
    const bool isWellFormed = document.load_buffer(file.bytes.data(), file.bytes.size());
    if (isWellFormed && document.document_element().name() != std::string_view("Object")) return;
    // This also reports the line at which any XML file is malformed.
    source.LoadTemplate(std::filesystem::path(file.path).replace_extension().string());
    // Keys are looked for in the attributes of every element, not in the text between tags.
    for (const pugi::xpath_node& found : document.select_nodes("//@*")) {
        CheckKeys(file.path, found.attribute().value(), keys, faults);
    }
}

void CheckFiles(const Files& files, AssetSource& source, const Keys& keys, Faults& faults) {
    for (const PackedFile& file : files) {
        if (file.path.ends_with(".xml")) CheckXml(file, source, keys, faults);
    }
    for (const AssetKind& kind : kCheckedKinds) {
        for (const std::string& path : source.List({}, kind.extensions)) {
            // Load takes the path without its extension: a/b.x is loaded as a/b. The result is
            // dropped, as the point is the errors logged on the way.
            source.Load(kind, path.substr(0, path.rfind('.')));
        }
    }
}

bool Holds(const Files& files, std::string_view path) {
    return std::ranges::count(files, path, &PackedFile::path) > 0;
}

/// A popup is opened by its component, so its template must carry that on its root.
void CheckPopups(const Package& package, Faults& faults) {
    for (const core::PopupEntry& entry : core::PopupEntries()) {
        const std::string file = fmt::format("{}.xml", entry.templatePath);
        const bool packed = Holds(package.assets, file) ||
                            std::ranges::any_of(package.bundles, [&](const auto& bundle) {
                                return Holds(bundle.second, file);
                            });
        // A popup whose template is in neither the assets nor a bundle is passed over, not
        // reported.
        if (!packed) continue;
        const Ref<Object> root = Assets::FindTemplate(entry.templatePath);
        if (root && entry.carries && !entry.carries(*root)) {
            faults.push_back(fmt::format("{}: the popup {} needs {} on its root",
                                         entry.templatePath, entry.name, entry.component));
        }
    }
}

}  // namespace

void CheckPackage(const Package& package, Faults& faults) {
    // Must stand before the first load, and lasts to the end of the function. Messages below or
    // above the Error level are not collected.
    const LogRedirect collect([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) faults.emplace_back(message);
    });
    const Keys keys = CheckTextTables(package.assets, faults);
    Assets& assets = Assets::Current();
    assets.SetBuiltIn(SourceOf(package.assets));
    CheckFiles(package.assets, assets.BuiltIn(), keys, faults);

    // Keeps each source by its bundle's path, so that the second loop can check a bundle against
    // its own files.
    std::map<std::string, std::shared_ptr<MemorySource>> bundles;
    for (const auto& [path, files] : package.bundles)
        assets.Mount(*(bundles[path] = SourceOf(files)));
    // A separate loop, so that all bundles are mounted before the files of the first one load and
    // may refer to another's.
    for (const auto& [path, files] : package.bundles)
        CheckFiles(files, *bundles[path], keys, faults);
    // Comes after the mounting, because the popups' templates are looked up through Assets and may
    // lie in a bundle.
    CheckPopups(package, faults);
    CheckStories(package, faults);
}

}  // namespace quillmere::pack
