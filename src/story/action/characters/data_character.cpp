#include "story/action/characters/data_character.h"

#include "story/tables/rows/spine_character_table.h"
#include "story/tables/xml_parser.h"

namespace quillmere::action {

using tables::SpineCharacterTable;

bool Data_Character::InitializeFromAssetBundle() {
    mNameDic.clear();
    tables::XmlParser::ReadFromAsset("UlvoStoryCharacter", mRows);
    for (const auto& row : mRows) {
        for (const std::string& name : {row->sur, row->name}) {
            if (name.find('@') != std::string::npos) mNameDic.emplace(name, row->idx);
        }
    }
    return !mRows.empty();
}

std::shared_ptr<SpineCharacterTable> Data_Character::GetCharacterData(int idx) const {
    return tables::FindRow(mRows, &SpineCharacterTable::idx, idx);
}

}  // namespace quillmere::action
