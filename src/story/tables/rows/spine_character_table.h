#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "story/tables/row_type.h"

namespace quillmere::tables {

/// A character of an action title.
struct SpineCharacterTable {
    static const RowType& Type();

    std::string GetCharacterFullName() const;
    /// The colour of the speaker's name, wherever it is shown; none when the row has none.
    std::optional<engine::Color> NameColor() const;

    int idx = 0;
    std::string sur;  ///< This and `name` may hold a token for a name that the player chose.
    std::string name;
    std::string nick;
    std::string characterColor;
    std::string baseSkinInfo;  ///< Skin names, separated by commas.
    std::string phoneFaceFileName;
    std::string phoneTalkFaceFileName;
    std::string phoneTalkBoxFileName;
};

}  // namespace quillmere::tables
