#include "story/tables/managers/story_profile_table_manager.h"

#include "engine/base/log.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

QM_ROW(CharacterProfileTable, QM_CELL(idx), QM_CELL(name), QM_CELL(explanation), QM_CELL(nameType),
       QM_CELL(sub_explanation), QM_CELL(tag));

bool StoryProfileTableManager::InitializeFromAssetBundle() {
    ReleaseManager();
    const auto text = XmlParser::FindText(DevInfo::CharacterProfileTableXmlFIleName);
    if (!text) {
        engine::LogError("[초기화 오류 : CharacterProfileTable");
        return false;
    }
    mCharacterProfileTable = XmlParser::ReadFromText<CharacterProfileTable>(*text);
    engine::LogInfo("파일 이름 : " + *text);
    return true;
}

std::shared_ptr<CharacterProfileTable> StoryProfileTableManager::GetProfile(int idx) const {
    return FindRow(mCharacterProfileTable, &CharacterProfileTable::idx, idx);
}

}  // namespace quillmere::tables
