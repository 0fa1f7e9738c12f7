/*
 * Keeps one save per title in the preferences, under a key made from the title's number. SaveData
 * and LoadData work on the title that GameAdmin currently reports, so that has to be set before
 * either is called. An empty text stands for no save, which is how a reset title comes to load as
 * a fresh record.
 */
#include "story/action/data_game_storage.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/base/format.h"
#include "session/cache_data_manager.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"

namespace quillmere::action::Data_GameStorage {
namespace {

using core::SecurityPlayerPrefs;

/// Titles below this id are reset even when the catalogue no longer lists them.
constexpr int kAlwaysReset = 100;

std::string KeyOf(int title) {
    return engine::Format("SAVE_FILE_{0}", title);
}

// Checks for the key first, so a reset does not create entries for titles that were never saved.
void Empty(int title) {
    if (SecurityPlayerPrefs::CheckHashKey(KeyOf(title))) {
        SecurityPlayerPrefs::SetString(KeyOf(title), "");
    }
}

}  // namespace

std::string mSaveData() {
    return SecurityPlayerPrefs::GetString(KeyOf(GameAdmin::TitleSeq()));
}

void SaveData(const Data_Game* data) {
    if (GameAdmin::IsSideStory()) return;
    const int title = GameAdmin::TitleSeq();
    const std::string text = data ? data->ToJson() : std::string();
    SecurityPlayerPrefs::SetString(KeyOf(title), text);
    SecurityPlayerPrefs::Save();
    GameUtility::DebugMsg(data ? engine::Format("Save Data_Game- Title({0})\n{1}", title, text)
                               : engine::Format("Reset Data_Game- ! Title({0})", title));
}

std::optional<Data_Game> LoadData() {
    const std::string text = mSaveData();
    GameUtility::DebugMsg("Load Data_Game- \n" + text);
    if (text.empty()) return Data_Game();
    // Damage is caught here and reported as none, which lets a caller tell it from the fresh
    // record given for an empty save.
    try {
        return Data_Game::FromJson(text);
    } catch (const std::exception& error) {
        GameUtility::DebugMsg(std::string("The saved game is damaged: ") + error.what(),
                              LogType::Error);
        return std::nullopt;
    }
}

// Covers titles 0 to 99 by number and then those in the catalogue. A title found in both is
// emptied twice, with the same result.
void ResetSaveData() {
    for (int title = 0; title < kAlwaysReset; ++title) Empty(title);
    for (const int title : session::CacheDataManager::Instance().titleListDataKeys()) Empty(title);
}

}  // namespace quillmere::action::Data_GameStorage
