/*
 * Fills the table managers with a title's story and dress data, and releases part of them again.
 * For classic titles the story step loads six tables from asset bundles, one per frame; for other
 * titles it just hands over the factors. The results land in singletons, while CacheDataManager
 * supplies the title's kind, the item rows, the owned keys and the recent characters.
 * SetStoryFactors reads mLastResponse, so that answer has to be in place before
 * InitializeStoryData runs.
 */
#include "lobby/title/title_start_manager.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "story/action/characters/data_character.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/managers/bg_manager.h"
#include "story/tables/managers/expression_manager.h"
#include "story/tables/managers/story_item_manager.h"
#include "story/tables/managers/story_profile_table_manager.h"
#include "story/tables/managers/story_sound_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "story/tables/managers/ui_type_manager.h"

namespace quillmere::lobby {
namespace {

using namespace tables;
using engine::Task;
using session::CacheDataManager;

/// Leaves the rest of the frame alone, so that no frame loads two tables.
template <class Manager, class... Name>
Task<> LoadTable(Name... name) {
    Manager::Instance().InitializeFromAssetBundle(name...);
    co_await engine::NextFrame();
}

// Costume sets and choices go into one set of owned keys, so a key found in both counts once.
void InitializeStoryItems() {
    const auto& store = CacheDataManager::Instance();
    std::set<std::string> owned;
    for (const auto& entry : store.userData()->obtainCostumeSetKeys()) owned.insert(entry.first);
    for (const auto& entry : store.userData()->obtainChoiceKeys()) owned.insert(entry.first);
    StoryItemManager::Instance().Initialize(store.GetStoryItemEnumerator(), owned);
}

// Takes the recent characters out of the cache, so a second run finds no rows unless the cache was
// filled again. Initialize reads the rows before they are moved away, and an empty list is not
// assigned to dressroomCharacters.
void InitializeClassicCharacters() {
    auto rows = std::exchange(CacheDataManager::Instance().recentCharacters, {});
    auto& characters = CharacterTableManager::Instance();
    characters.Initialize(rows);
    if (!rows.empty()) characters.dressroomCharacters = std::move(rows);
}

}  // namespace

Task<> TitleStartManager::InitializeStoryData() {
    if (CacheDataManager::Instance().currentTitleIsClassic()) {
        co_await LoadTable<UITypeManager>();
        co_await LoadTable<BgManager>("BGGroupTable");
        co_await LoadTable<StoryFactorTableManager>();
        co_await LoadTable<UITableManager>();
        co_await LoadTable<ExpressionManager>();
        co_await LoadTable<StorySoundTableManager>();
    }
    // For a classic title this has to follow the loads above, so that the answer's factors go to a
    // manager whose table is already read.
    SetStoryFactors();
    if (CacheDataManager::Instance().currentTitleIsClassic()) InitializeStoryItems();
    co_await engine::EndOfFrame();
}

Task<> TitleStartManager::InitializeDressData() {
    co_await LoadTable<StoryProfileTableManager>();
    if (CacheDataManager::Instance().currentTitleIsClassic()) {
        co_await LoadTable<CharacterTableManager>();
        InitializeClassicCharacters();
        InitializeStoryItems();
    } else {
        co_await LoadTable<action::Data_Character>();
    }
    co_await LoadTable<StoryFactorTableManager>();
}

void TitleStartManager::SetStoryFactors() const {
    StoryFactorTableManager::Instance().SetFactorData(mLastResponse["factor"].TextOrEmpty());
}

// Releases five of the managers that InitializeStoryData loads for classic titles; the factor
// table, which InitializeDressData loads too, is not among them.
void TitleStartManager::ReleaseManager() {
    UITypeManager::Instance().ReleaseManager();
    BgManager::Instance().ReleaseManager();
    UITableManager::Instance().ReleaseManager();
    ExpressionManager::Instance().ReleaseManager();
    StorySoundTableManager::Instance().ReleaseManager();
}

}  // namespace quillmere::lobby
