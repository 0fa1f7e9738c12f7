#pragma once

#include <string>

#include "core/enums.h"
#include "story/tables/row_type.h"

namespace quillmere::tables {

QM_ENUM(BackgroundPostion, Left = 0, Right = 1, Center = 2, Custom = 3);

/// One row of a classic chapter: a command with its cells, and what the player applies beside it.
/// The player and the commands write into rows as they play.
struct ScriptTable : TableBase {
    static const RowType& Type();

    core::Enums::FaderMaskType GetFaderMaskType() const;
    BackgroundPostion GetBackgroundPosition() const;
    /// ETC_004 (grey), ETC_005 (sepia), ETC_006 (blur) or NONE.
    core::Enums::eStoryObjectType FindCameraEffect() const;

    int idx = kNotSetNumber;  ///< For logs only: rows are addressed by position.
    std::string ActionType = kNotSet;
    std::string String_1 = kNotSet;
    std::string String_2 = kNotSet;
    std::string String_3 = kNotSet;
    std::string String_4 = kNotSet;
    std::string String_5 = kNotSet;
    std::string String_6 = kNotSet;
    std::string String_7 = kNotSet;  ///< Also the overlay marker.
    std::string String_8 = kNotSet;
    std::string String_9 = kNotSet;
    int Int_1 = kNotSetNumber;
    int Int_2 = kNotSetNumber;
    int Int_3 = kNotSetNumber;
    int Int_4 = kNotSetNumber;
    int Int_5 = kNotSetNumber;
    int Int_6 = kNotSetNumber;
    std::string ETC = kNotSet;          ///< effect[,parameters]/...
    std::string BgIdx = kNotSet;        ///< group[,mask[,position]]
    std::string BGMFileName = kNotSet;  ///< A clip, or -1 to stop.
    std::string SFXFileName = kNotSet;  ///< clip[,delay]/..., or -1 to stop.
    std::string Voice = kNotSet;        ///< clip,start,end
    std::string Note = kNotSet;
};

}  // namespace quillmere::tables
