#pragma once

#include <filesystem>
#include <string>

namespace quillmere::engine {

/// What keeps a data folder from taking the game's files.
enum class FolderProblem { None, NoRoom, NotWritable, Damaged };

struct FolderCheck {
    FolderProblem problem = FolderProblem::None;
    /// The file and the system's reason, for the log.
    std::string detail;
};

/// Makes the folder if need be, then sees that every folder and file in it may be read and
/// written, and that there is room for a few more saves. Only the room test writes, and it leaves
/// nothing behind.
FolderCheck CheckFolder(const std::filesystem::path& folder);

}  // namespace quillmere::engine
