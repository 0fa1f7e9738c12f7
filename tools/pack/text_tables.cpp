/*
 * Gathers the text sources of each folder into one table and writes it out as a single file.
 * JoinTextTables sorts the sources by path and feeds them to Add one by one, which merges the
 * languages of each header into the table's columns and appends the rows. Written then turns each
 * finished table into text. The order of the sources settles the order of both columns and rows.
 */
#include "tools/pack/text_tables.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/enum_names.h"
#include "engine/base/strings.h"
#include "engine/base/system_language.h"

namespace quillmere::pack {
namespace {

using engine::SystemLanguage;

constexpr std::string_view kSourceFolder = "text/";
constexpr std::string_view kSourceExtension = ".tsv";

// Each row holds exactly as many texts as there are languages; ColumnOf and Add keep it so, and
// Written relies on it to line up the columns.
struct Table {
    std::vector<SystemLanguage> languages;
    /// Each key with its text in each of `languages`, in the order of the files and their rows.
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
};

// "text/menu/main.tsv" gives "menu". The path must have passed IsTextTableSource, as the prefix is
// cut off unchecked.
std::string TableOf(std::string_view path) {
    path.remove_prefix(kSourceFolder.size());
    return std::string(path.substr(0, path.find('/')));
}

std::size_t ColumnOf(Table& table, SystemLanguage language) {
    const auto known = std::ranges::find(table.languages, language);
    if (known != table.languages.end()) return known - table.languages.begin();
    table.languages.push_back(language);
    // Rows from earlier files get an empty text for the new language.
    for (auto& [key, texts] : table.rows) texts.resize(table.languages.size());
    return table.languages.size() - 1;
}

void Add(Table& table, std::string_view source) {
    // Maps each cell after the key to a column of the table. A header that names no known language
    // maps to nothing, and its cells are dropped.
    std::vector<std::optional<std::size_t>> columns;
    bool isHeader = true;
    // Splitting at either character copes with both kinds of line ending, as blank pieces are
    // skipped.
    for (const std::string& line : engine::SplitAny(source, {"\r", "\n"})) {
        if (engine::IsBlank(line) || line.starts_with('#')) continue;
        const std::vector<std::string> cells = engine::Split(line, '\t');
        if (std::exchange(isHeader, false)) {
            for (std::size_t k = 1; k < cells.size(); ++k) {
                const auto language =
                    engine::ParseEnum<SystemLanguage>(engine::TrimView(cells[k]), true);
                columns.push_back(language ? std::optional(ColumnOf(table, *language))
                                           : std::nullopt);
            }
            continue;
        }
        // The header has added its languages by now, so the row starts at full width; cells it
        // lacks stay empty.
        std::vector<std::string> texts(table.languages.size());
        for (std::size_t k = 1; k < cells.size() && k - 1 < columns.size(); ++k) {
            if (columns[k - 1]) texts[*columns[k - 1]] = cells[k];
        }
        table.rows.emplace_back(engine::Trim(cells.front()), std::move(texts));
    }
}

std::string Written(const Table& table) {
    std::string written = "key";
    for (const SystemLanguage language : table.languages) {
        written += ',';
        written += engine::EnumName(language);
    }
    for (const auto& [key, texts] : table.rows) {
        written += '\n' + key;
        // The texts "Yes, sir" and "Oui" under the key ok become "ok,Yes\, sir,Oui".
        for (const std::string& text : texts) written += ',' + engine::Replace(text, ",", "\\,");
    }
    return written + '\n';
}

}  // namespace

bool IsTextTableSource(std::string_view path) {
    // The second slash is required because the folder names the table: "text/main.tsv" belongs to
    // none.
    return path.starts_with(kSourceFolder) && path.ends_with(kSourceExtension) &&
           path.find('/', kSourceFolder.size()) != std::string_view::npos;
}

Files JoinTextTables(const Files& assets) {
    std::vector<const PackedFile*> sources;
    for (const PackedFile& file : assets) {
        if (IsTextTableSource(file.path)) sources.push_back(&file);
    }
    // The same table whatever order the folder is read in.
    std::ranges::sort(sources, {}, &PackedFile::path);

    std::map<std::string, Table> tables;
    for (const PackedFile* source : sources) Add(tables[TableOf(source->path)], source->bytes);
    Files joined;
    for (const auto& [name, table] : tables) {
        joined.push_back({"Language/" + name + ".txt", Written(table)});
    }
    return joined;
}

}  // namespace quillmere::pack
