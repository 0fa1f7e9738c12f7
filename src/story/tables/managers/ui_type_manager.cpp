/*
 * Reads the style rows of the titles and answers which choice particle style a title uses, with a
 * default for a title that has no row.
 */
#include "story/tables/managers/ui_type_manager.h"

#include "engine/base/log.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

QM_ROW(StoryContentUIType, QM_CELL(TitleSeq), QM_CELL(FpcType), QM_CELL(TpcType),
       QM_CELL(PhoneType), QM_CELL(ChoiceParticleType));

bool UITypeManager::InitializeFromAssetBundle() {
    if (XmlParser::ReadFromAsset(DevInfo::StoryContentUITypeXmlFileName, mUIType)) return true;
    engine::LogError("[초기화 오류 : UITypeManager - the table is missing");
    return false;
}

std::string UITypeManager::GetChoiceParticleType(int seqTitle) const {
    const auto row = FindRow(mUIType, &StoryContentUIType::TitleSeq, seqTitle);
    // An empty cell counts as unset, and a "b" in the table comes back as "B".
    return row && !row->ChoiceParticleType.empty() ? engine::ToUpper(row->ChoiceParticleType) : "A";
}

}  // namespace quillmere::tables
