#pragma once

#include <optional>
#include <string>

#include "story/action/data_game.h"

/// The current title's play state in the encrypted preferences.
namespace quillmere::action::Data_GameStorage {

/// The stored text; empty when there is none.
std::string mSaveData();
/// Null empties the save. A side story stores nothing.
void SaveData(const Data_Game* data);
/// A fresh record when nothing is stored; none when what is stored cannot be read.
std::optional<Data_Game> LoadData();
/// Empties the saves of all titles.
void ResetSaveData();

}  // namespace quillmere::action::Data_GameStorage
