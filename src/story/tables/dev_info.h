/*
 * Fixes at compile time the names that the table loaders look their assets up by. The factor,
 * expression and profile names are used as they stand, while the sound loader appends the title's
 * number to its own.
 */
#pragma once

namespace quillmere::tables {

/// The asset names of a title's tables.
struct DevInfo {
    static constexpr char CharacterTableXmlFileName[] = "UlvoStoryCharacter";
    static constexpr char UITableXmlFileName[] = "UlvoStoryUITable";
    static constexpr char StoryFactorFileName[] = "UlvoStoryFactor";
    static constexpr char CharacterProfileTableXmlFIleName[] = "UlvoStoryCharacterProfile";
    static constexpr char ExpressionTableXmlFileName[] = "UlvoStoryExpression";
    static constexpr char StoryContentUITypeXmlFileName[] = "StoryContentUIType";
    /// The title's number follows.
    static constexpr char StorySoundTableXmlFileName[] = "storysoundtable_title";
    static constexpr char Game_ActionInfo[] = "ActionInfo";
};

}  // namespace quillmere::tables
