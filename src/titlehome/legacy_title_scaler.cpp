/*
 * Describes the title and character scales to the engine and turns the list into a lookup by
 * title, then character.
 */
#include "titlehome/legacy_title_scaler.h"

#include "engine/scene/schema.h"

namespace quillmere::titlehome {

QM_COMPONENT(LegacyTitleScaler);

void LegacyTitleScaler::Character::Describe(engine::Schema<Character>& s) {
    QM_FIELD(index);
    QM_FIELD(size);
}

void LegacyTitleScaler::Title::Describe(engine::Schema<Title>& s) {
    QM_FIELD(index);
    QM_FIELD(items);
}

void LegacyTitleScaler::Describe(engine::Schema<LegacyTitleScaler>& s) {
    QM_FIELD(titles);
}

LegacyTitleScaler::Map LegacyTitleScaler::ToMap() const {
    Map map;
    for (const Title& title : titles) {
        // The entry is made here, so a title without characters still appears, with an empty map.
        auto& scales = map[title.index];
        for (const Character& character : title.items) {
            if (!scales.contains(character.index)) scales[character.index] = character.size;
        }
    }
    return map;
}

}  // namespace quillmere::titlehome
