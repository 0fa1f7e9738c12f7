#pragma once

#include "tools/pack/packer.h"

namespace quillmere::pack {

/// The built-in text tables are written as tab-separated files, one for each screen, in a folder of
/// assets/text for each table. The game gets each folder as the one table
/// "Language/<folder>.txt": a header of language names, then a key and its texts on each line,
/// separated by commas, with "\," for a comma within a text.
Files JoinTextTables(const Files& assets);

/// Whether the file is one of the tab-separated sources of a table.
bool IsTextTableSource(std::string_view path);

}  // namespace quillmere::pack
