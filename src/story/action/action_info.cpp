#include "story/action/action_info.h"

namespace quillmere::action {

QM_ROW(ActionInfo, QM_CELL(ActionType), QM_CELL(ActionGroup), QM_CELL(SkipType), QM_CELL(AutoNext),
       QM_CELL(ActionName), QM_CELL(Desc), QM_CELL(Param), QM_CELL(Prefab), QM_CELL(SortingOrder));

bool ActionInfo::StopsSkip(const Script& line) const {
    if (SkipType != kSkippableWithoutChoice) return SkipType != kSkippable;
    // A search of the raw text, on which written stories rely: "SA_50" and "SA_51" count too.
    if (engine::Contains(line.param, "SA_5") || engine::Contains(line.param, "SA_31")) return true;
    // A locked reply of the messenger waits for the reader as a choice does: a skip past it would
    // leave the node with no way on.
    const auto lock = line.FindParamType("SA_47");
    return lock && lock->param != "[,][,][,]";
}

}  // namespace quillmere::action
