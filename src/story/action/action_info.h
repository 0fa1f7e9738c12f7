#pragma once

#include <string>

#include "story/tables/rows/script.h"

namespace quillmere::action {

using tables::Script;

/// One row of the action list "ActionInfo": which template carries out a key, and how.
struct ActionInfo {
    /// The group of an action that runs beside the others and never becomes the current one.
    static constexpr int kNoGroup = -1;

    /// The values of `SkipType`.
    static constexpr int kSkippable = 0;
    static constexpr int kSkippableWithoutChoice = 1;
    static constexpr int kNeverSkippable = 2;

    /// The values of `SortingOrder`; any other puts the action outside the canvases.
    static constexpr int kOnMainCanvas = 1;
    static constexpr int kOnIllustCanvas = 2;

    static const tables::RowType& Type();

    /// Whether a skip has to stop at this line of the action.
    bool StopsSkip(const Script& line) const;

    std::string ActionType;  ///< "MA_n", or "SA_n" for an action that others fetch.
    int ActionGroup = 0;
    int SkipType = kSkippable;
    bool AutoNext = false;
    std::string ActionName;
    std::string Desc;
    std::string Param;
    std::string Prefab;  ///< Empty for a key that is reserved for an action the game lacks.
    int SortingOrder = 0;
};

}  // namespace quillmere::action
