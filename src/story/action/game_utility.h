#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/base/enum_names.h"

namespace quillmere::tables {
struct Script;
}

namespace quillmere::action {

/// The separators "[/]", "[,]", "[,,]", "[%]" and "[!]".
QM_ENUM(SplitType, Slash = 0, Comma = 1, DoubleComma = 2, Percent = 3, ExclamationMark = 4);
QM_ENUM(LogType, System = 0, Error = 1, Game = 2);
QM_ENUM(LogColorType, white = 0, black = 1, gray = 2, red = 3, blue = 4, green = 5, cyan = 6,
        yellow = 7, magenta = 8);

namespace Data_Const {
/// How long a button must be held, in seconds.
inline constexpr float LongTapFillTime = 0;
inline constexpr engine::Ease LongTapEaseType = engine::Ease::Linear;
inline constexpr float CharacterScale = 0.7f;
}  // namespace Data_Const

/// What all actions need to read a line.
namespace GameUtility {

/// With a character's number, these stand for the names that the player chose.
inline constexpr std::string_view Sur = "@SUR";
inline constexpr std::string_view Name = "@NAME";

/// Empty fields stay, so positions are fixed.
std::vector<std::string> Split(std::string_view str, SplitType splitType);
/// The value of a sub-action; empty when the line lacks it.
std::string ValueOf(const tables::Script& line, std::string_view key);
/// Whether the line's sub-action says nothing: the line lacks it, or has it with an empty text.
/// A line that has a sub-action only asks for what that sub-action shows when it is not empty.
bool IsEmpty(const tables::Script& line, std::string_view key);
/// A script's text as it is shown: names, entities, line breaks and Korean particles resolved.
std::string ReplaceString(std::string_view text);
/// The nick, or else the character's full name; empty for talker 0.
std::string GetCharacterFinalName(int talker, std::string_view nick);

void DebugMsg(std::string_view msg, LogType logType = LogType::System,
              LogColorType color = LogColorType::white);

void SetLocalBool(const std::string& key, bool value);
bool GetLocalBool(const std::string& key, bool defaultValue = false);

}  // namespace GameUtility
}  // namespace quillmere::action
