#pragma once

#include <string>

namespace quillmere::tables {

/// Undoes the entities and the "\n" that authors write into a story text.
std::string DecodeCellText(std::string text);

}  // namespace quillmere::tables
