/*
 * Picks a character's display name by falling from the user's record to the record's default name
 * and then to the figure data, so NewerCharacterName ends in FigureName.
 */
#include "titlehome/character_name.h"

#include "records/user/character_name.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/tables/rows/spine_character_table.h"

namespace quillmere::titlehome {

using session::Store;

std::string NewerCharacterName(int id) {
    if (const auto character = Store().userData()->GetUserTitleCharacterData(id)) {
        const std::string given = records::GivenName(
            character->lastName.Get(), character->firstName.Get(), Store().isGlobal());
        if (!given.empty()) return given;
        // A record may exist without a given name; the figure is asked only when this default is
        // empty too.
        if (!character->localizationName.Get().empty()) return character->localizationName.Get();
    }
    return FigureName(id);
}

std::string FigureName(int id) {
    const auto figure = action::Data_Character::Instance().GetCharacterData(id);
    return figure ? figure->GetCharacterFullName() : "";
}

}  // namespace quillmere::titlehome
