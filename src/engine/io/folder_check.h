#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace quillmere::engine {

/// What keeps a data folder from taking the game's files. `PathTooLong`: the system, or SQLite,
/// refuses a name so long.
enum class FolderProblem { None, NoRoom, NotWritable, Damaged, PathTooLong };

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    /// The file and the system's reason, for the log.
    std::string detail;
};

/// Sees that each of `databases`, the files of SQLite databases that will be kept in the folder,
/// has a name that SQLite takes, then makes the folder if need be, then sees that every folder and
/// file in it may be read and written, and that there is room for a few more saves. Only the room
/// test writes, and it leaves nothing behind.
FolderCheck CheckFolder(const std::filesystem::path& folder,
                        std::initializer_list<std::filesystem::path> databases = {});

/// What a system error number, met on making or opening a file of the folder, says of it.
FolderProblem FolderProblemOf(int error);

}  // namespace quillmere::engine
