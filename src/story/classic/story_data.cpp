/*
 * Tells from the session cache whether a side story is running, and keeps a mini-game result in
 * the preferences under a key of the current title.
 */
#include "story/classic/story_data.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/base/format.h"
#include "session/cache_data_manager.h"

namespace quillmere::classic::StoryData {
namespace {

std::string InteractionKey() {
    // Each title has its own entry: a `seqTitle` of 12 gives "InteractionGameFactor_12".
    return engine::Format("InteractionGameFactor_{0}",
                          session::CacheDataManager::Instance().seqTitle);
}

}  // namespace

bool IsSideStory() {
    return Enums::StoryType{session::CacheDataManager::Instance().storyType} ==
           Enums::StoryType::SIDE;
}

int InteractionGameFactor() {
    return core::SecurityPlayerPrefs::GetInt(InteractionKey(), kNoInteractionResult);
}

void SetInteractionGameFactor(int value) {
    if (value >= 0) core::SecurityPlayerPrefs::SetInt(InteractionKey(), value);
}

}  // namespace quillmere::classic::StoryData
