#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui {

class TextMap;

/// The built-in tables are `Tabs`; the one that a bundle may bring is `Commas`.
enum class TextTableFormat { Commas, Tabs };

/// Stores a table's rows in `texts`: a header of language names, then one row for each key.
/// Returns a description of every faulty row, which is stored as far as it goes.
std::vector<std::string> ReadTextTable(std::string_view table, TextTableFormat format,
                                       TextMap& texts);

}  // namespace quillmere::ui
