#pragma once

namespace quillmere::core {

/// Whether the game's data folder can keep what the game must store, asked before anything is
/// stored. The app looks at the folder itself, and starts the services that live in it.
class StoragePort {
public:
    enum class Problem { None, NoRoom, NotWritable, Damaged };

    virtual ~StoragePort() = default;

    /// Looks again each time, and once nothing is wrong starts what was waiting for the folder.
    virtual Problem Check() = 0;
    /// Looks at the folder again while the game runs, since its room and rights may have gone
    /// since the start.
    virtual Problem CheckAgain() = 0;
};

}  // namespace quillmere::core
