#pragma once

#include <array>
#include <string_view>

#include "core/enums.h"
#include "engine/scene/world.h"

/// What the story player and the commands of both engines agree on.
namespace quillmere::classic::StoryData {

// Tokens for a character's names in script text.
inline constexpr std::string_view Sur = "@SUR";
inline constexpr std::string_view Name = "@NAME";
inline constexpr std::string_view Nick = "@NICK";

/// Between the entries of a cell.
inline constexpr std::string_view mSlash = "[/]";
/// Between the fields of an entry.
inline constexpr std::string_view mComma = "[,]";
/// Between a condition and its message.
inline constexpr std::string_view mPercent = "[%]";
inline constexpr std::string_view mStartPoint = "";

/// Rows of these codes never start a background change of their own.
inline constexpr std::array mNotUseBackgroundList{
    Enums::eStoryObjectType::G001, Enums::eStoryObjectType::G002, Enums::eStoryObjectType::G003,
    Enums::eStoryObjectType::E001, Enums::eStoryObjectType::A021};

/// Seconds for each character of a typewriter text.
inline engine::WorldLocal<float> TypingSecond{0.015f};

/// A side story is not followed by the server, and has no saved position.
bool IsSideStory();

inline constexpr int kNoInteractionResult = 999;
/// The stored result of the current title's last mini-game, or `kNoInteractionResult`.
int InteractionGameFactor();
/// A negative value keeps the stored one.
void SetInteractionGameFactor(int value);

}  // namespace quillmere::classic::StoryData
