#pragma once

namespace quillmere::core {

/// The action engine's saved games.
class SavedGamesPort {
public:
    virtual ~SavedGamesPort() = default;

    /// Empties those of all titles.
    virtual void ResetSaveData() = 0;
};

}  // namespace quillmere::core
