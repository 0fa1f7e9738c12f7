/*
 * Plays the configured sound through StorySoundTableManager each time the component is enabled.
 */
#include "story/tables/managers/story_sound_inspector.h"

#include <utility>

#include "engine/scene/schema.h"
#include "story/tables/managers/story_sound_table_manager.h"

namespace quillmere::tables {

QM_COMPONENT(StorySoundInspector);

void StorySoundInspector::Describe(engine::Schema<StorySoundInspector>& s) {
    QM_FIELD(mCategory);
    QM_FIELD(mTag);
    QM_FIELD(mKey);
    QM_FIELD(onceIgnore);
}

void StorySoundInspector::OnEnable() {
    // The exchange clears the flag as it reads it, so just the first enabling is silent and later
    // ones play.
    if (std::exchange(onceIgnore, false)) return;
    StorySoundTableManager::Instance().PlayStorySound(mCategory, mTag, mKey);
}

}  // namespace quillmere::tables
