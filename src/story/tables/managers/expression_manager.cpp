/*
 * Loads the expression rows and picks a colour from them, with fallbacks so that a caller gets one
 * in every case.
 */
#include "story/tables/managers/expression_manager.h"

#include "core/util/ugui_util.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

QM_ROW(Expression, QM_CELL(idx), QM_CELL(name), QM_CELL(color));

bool ExpressionManager::InitializeFromAssetBundle() {
    return XmlParser::ReadFromAsset(DevInfo::ExpressionTableXmlFileName, mExpressionList);
}

engine::Color ExpressionManager::GetExpressionColor(int idx) const {
    constexpr int kNeutral = 1;
    // Index 7 tries row 7, then row 1; index 0 goes straight to row 1. A row with an empty colour
    // is passed over like a missing one.
    for (const int wanted : {idx == 0 ? kNeutral : idx, kNeutral}) {
        const auto row = FindRow(mExpressionList, &Expression::idx, wanted);
        if (row && !row->color.empty()) return core::UGUIUtil::HexToColor(row->color);
    }
    return engine::Color::White();
}

}  // namespace quillmere::tables
