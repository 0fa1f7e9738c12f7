#pragma once

#include <string>

#include "story/tables/row_type.h"

namespace quillmere::tables {

/// One of a title's numeric story variables, such as a character's affection.
struct StoryFactorTable {
    /// The values of `visibleType`.
    static constexpr int kNormal = 0;
    static constexpr int kProgress = 1;
    static constexpr int kInfo = 2;

    static const RowType& Type();

    /// What conditions compare: the value, and the player's share of a linked account-wide factor.
    int GetValue() const;
    /// For the developer panel.
    std::string ToString() const;

    /// An amount as a share of `maxValue`, unclamped; 0 when there is no maximum.
    float Fraction(float amount) const;
    /// "12%", as a progress widget shows the value.
    std::string ProgressText() const;
    /// "37.5%" and at most "100.0%", as a normal widget does in the list.
    std::string NormalText() const;

    int idx = 0;
    int value = 0;  ///< The server owns it.
    int maxValue = 0;
    int initValue = 0;
    int isReset = 0;
    std::string name;
    int isVisible = 0;  ///< Only 1 is shown; with 0 and 3 a change does not even count as visible.
    int visibleType = 0;
    std::string vcUIFileName;
    std::string vcIconFileName;
    std::string vcTextColor;
};

}  // namespace quillmere::tables
