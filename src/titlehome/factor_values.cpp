/*
 * Adds up a unique factor from two sources, the player's record and the story factor table, joined
 * by the id in the factor's definition.
 */
#include "titlehome/factor_values.h"

#include "records/content/character_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"

namespace quillmere::titlehome {

int StoryFactorValue(int index) {
    const auto row = tables::StoryFactorTableManager::Instance().GetStoryFactorTable(index);
    return row ? row->value : 0;
}

int TotalFactorValue(std::int64_t seqFactor) {
    const auto& store = session::CacheDataManager::Instance();
    const auto held = store.userData()->GetUniqueFactor(seqFactor);
    const auto definition = store.GetUniqueFactor(seqFactor);
    // Each half stands alone: 30 held and 5 linked give 35, and without a definition the result is
    // 30.
    return (held ? held->value : 0) +
           (definition ? StoryFactorValue(definition->linkToolFactorId) : 0);
}

}  // namespace quillmere::titlehome
