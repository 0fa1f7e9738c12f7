/*
 * Reads a comma-separated table line by line into a TextMap. The first line that holds a row
 * becomes the header and fixes the language of each column; the cells of later rows are then
 * stored by their position. Lines without a row are skipped.
 */
#include "ui/text/text_table.h"

#include <fmt/format.h>

#include <optional>

#include "engine/base/strings.h"
#include "ui/text/text_map.h"

namespace quillmere::ui {
namespace {

struct Row {
    std::string key;
    std::vector<std::string> cells;
};

std::vector<std::string> SplitAtCommas(std::string_view cells) {
    // Escaped commas are hidden during the split and put back afterwards: "a\,b,c" gives the two
    // cells "a,b" and "c".
    std::vector<std::string> split = engine::Split(engine::Replace(cells, "\\,", "$comma$"), ',');
    for (std::string& cell : split) cell = engine::Replace(cell, "$comma$", ",");
    return split;
}

/// The row begins at the first key that a comma follows; whatever stands before it is ignored.
std::optional<Row> ReadCommaRow(std::string_view line) {
    while (!line.empty()) {
        const std::size_t length = TextKeyLength(line);
        const std::size_t comma = line.find_first_not_of(' ', length);
        if (length > 0 && comma != line.npos && line[comma] == ',') {
            return Row{std::string(line.substr(0, length)),
                       SplitAtCommas(engine::TrimStart(line.substr(comma + 1), " "))};
        }
        // Skips a whole run, so that no key is read from its middle, and at least one byte, so
        // that the loop ends. In "12 ok,Hi" the run "12" has no comma after it, and the key
        // becomes "ok".
        line.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return std::nullopt;
}

/// A column of an unknown language keeps its place, so that the later ones keep theirs.
using Columns = std::vector<std::optional<TextMap::Language>>;

Columns ReadHeader(const Row& header) {
    Columns columns;
    for (const std::string& cell : header.cells) {
        columns.push_back(engine::ParseEnum<TextMap::Language>(engine::TrimView(cell), true));
    }
    return columns;
}

}  // namespace

std::vector<std::string> ReadTextTable(std::string_view table, TextMap& texts) {
    std::vector<std::string> faults;
    std::optional<Columns> columns;
    for (const std::string& line : engine::SplitAny(table, {"\r", "\n"})) {
        const auto row = ReadCommaRow(line);
        if (!row) continue;
        if (!columns) {
            // Only the header's cells matter; the key in front of them is dropped.
            columns = ReadHeader(*row);
            continue;
        }
        // The shorter side sets the limit: a row with too few cells leaves the remaining languages
        // as they were.
        for (std::size_t k = 0; k < std::min(row->cells.size(), columns->size()); ++k) {
            if (const auto language = (*columns)[k]) {
                texts.SetText(*language, row->key, engine::Replace(row->cells[k], "\\n", "\n"));
            }
        }
        if (row->cells.size() > columns->size()) {
            faults.push_back(
                fmt::format("the row \"{}\" has more cells than the header", row->key));
        }
    }
    return faults;
}

}  // namespace quillmere::ui
