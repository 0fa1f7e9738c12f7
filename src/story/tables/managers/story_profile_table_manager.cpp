/*
 * Loads the title's character profiles and finds them by index. The old rows go first, so after a
 * failed load no profile of an earlier title can be found.
 */
#include "story/tables/managers/story_profile_table_manager.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

QM_ROW(CharacterProfileTable, QM_CELL(idx), QM_CELL(name), QM_CELL(explanation), QM_CELL(nameType),
       QM_CELL(sub_explanation), QM_CELL(tag));

bool StoryProfileTableManager::InitializeFromAssetBundle() {
    ReleaseManager();
    // Finding the text is kept apart from reading it, so that only a missing asset is a failure. A
    // text that yields no rows still returns true, and callers must be ready for an empty list.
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

void StoryProfileTableManager::DebugList() const {
    engine::LogInfo(engine::Format("Profiles: {0}", mCharacterProfileTable.size()));
    for (const auto& row : mCharacterProfileTable) {
        engine::LogInfo(engine::Format("{0}) {1}: {2}", row->idx, row->name, row->explanation));
    }
}

}  // namespace quillmere::tables
