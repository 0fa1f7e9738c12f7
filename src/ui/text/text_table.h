#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::ui {

class TextMap;

/// Stores a table's rows in `texts`: a header of language names, then one row for each key, its
/// texts separated by commas ("\," within a text). Returns a description of every faulty row,
/// which is stored as far as it goes.
std::vector<std::string> ReadTextTable(std::string_view table, TextMap& texts);

}  // namespace quillmere::ui
