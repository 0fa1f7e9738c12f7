#pragma once

#include <string_view>

namespace quillmere::core {

/// Whether the game's data folder can keep what the game must store, asked before anything is
/// stored. The app looks at the folder itself, and starts the services that live in it.
class StoragePort {
public:
    /// `PathTooLong`: the folder's path is longer than its files may have. `InUse`: another copy
    /// of the game, or another server, holds the folder.
    enum class Problem { None, NoRoom, NotWritable, Damaged, PathTooLong, InUse };

    /// The text key that tells the player of a problem.
    static constexpr std::string_view MessageOf(Problem problem) {
        switch (problem) {
            case Problem::NoRoom: return "{storage_start_no_room}";
            case Problem::NotWritable: return "{storage_start_not_writable}";
            case Problem::PathTooLong: return "{storage_start_path_too_long}";
            case Problem::InUse: return "{storage_start_in_use}";
            default: return "{storage_start_damaged}";
        }
    }

    virtual ~StoragePort() = default;

    /// Looks again each time, and once nothing is wrong starts what was waiting for the folder.
    virtual Problem Check() = 0;
    /// Looks at the folder again while the game runs, since its room and rights may have gone
    /// since the start.
    virtual Problem CheckAgain() = 0;
};

}  // namespace quillmere::core
