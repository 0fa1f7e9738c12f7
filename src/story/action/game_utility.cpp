/*
 * Turns the raw cells of a script line into what the actions can use: fields cut at a separator,
 * sub-action values by key, and text ready to show. Shown text takes one path through
 * ReplaceString, which decodes the cell, puts in the player's names and settles the Korean
 * particles; GetCharacterFinalName sends nicks and full names down it too. Names are looked up in
 * the shared session and character data on each call, so the same cell can read differently once
 * those change.
 */
#include "story/action/game_utility.h"

#include <array>

#include "core/debug.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/text/markup.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/cache_data_manager.h"
#include "story/action/characters/data_character.h"
#include "story/tables/cell_text.h"
#include "story/tables/rows/script.h"
#include "story/tables/rows/spine_character_table.h"
#include "ui/text/korean.h"

namespace quillmere::action::GameUtility {
namespace {

using records::UserTitleCharacterData;
using NamePart = engine::Property<std::string> UserTitleCharacterData::*;

// Indexed by the numeric value of SplitType, so the order must match that enum: DoubleComma is 2
// and picks "[,,]".
constexpr std::array<std::string_view, 5> kSeparators{"[/]", "[,]", "[,,]", "[%]", "[!]"};

/// In one pass, so that a name which holds a token is shown as it stands; escaped, so that one
/// which holds markup is too.
std::string ReplaceNames(std::string_view text) {
    // The digits belong to the match, so "@SUR12" is looked up whole and not as "@SUR1" followed
    // by a "2".
    static const engine::Regex kTokens(engine::Format("({0}|{1})[0-9]*", Sur, Name));
    return kTokens.Replace(text, [](const engine::RegexMatch& token) {
        const auto& owners = Data_Character::Instance().mNameDic;
        const auto owner = owners.find(token.Value());
        // A token that mNameDic lacks stays in the text as written, while a known one whose
        // character the user has no data for becomes empty.
        if (owner == owners.end()) return token.Value();
        const auto& user = session::CacheDataManager::Instance().userData();
        const auto character = user->GetUserTitleCharacterData(owner->second);
        const NamePart part = token.Value().starts_with(Sur) ? &UserTitleCharacterData::lastName
                                                             : &UserTitleCharacterData::firstName;
        return character ? engine::EscapeMarkup(((*character).*part).Get()) : std::string();
    });
}

}  // namespace

std::vector<std::string> Split(std::string_view str, SplitType splitType) {
    return engine::Split(str, kSeparators.at(static_cast<std::size_t>(splitType)));
}

std::string ValueOf(const tables::Script& line, std::string_view key) {
    return line.FindParamType(key).value_or(tables::Param()).param;
}

bool IsEmpty(const tables::Script& line, std::string_view key) {
    return ValueOf(line, key).empty();
}

std::string ReplaceString(std::string_view text) {
    if (text.empty() || text == tables::kNotSet) return {};

    // The cell is decoded before the names go in, which are the player's text as it stands.
    std::string shown = tables::DecodeCellText(std::string(text));
    if (engine::Contains(shown, '@')) shown = ReplaceNames(shown);
    // Particles come last because a Korean particle depends on the final sound of the word before
    // it, which may be a name just put in.
    return ui::Korean::ReplaceJosa(shown);
}

std::string GetCharacterFinalName(int talker, std::string_view nick) {
    // Tested before the nick, so talker 0 stays nameless even on a line that gives one.
    if (talker == 0) return {};
    if (!nick.empty()) return ReplaceString(nick);
    const auto character = Data_Character::Instance().GetCharacterData(talker);
    return character ? ReplaceString(character->GetCharacterFullName()) : std::string();
}

void DebugMsg(std::string_view msg, LogType logType, LogColorType color) {
    const std::string line = engine::Format("<color={0}>[{1}]:</color>{2}", engine::EnumName(color),
                                            engine::EnumName(logType), msg);
    logType == LogType::Error ? Debug::LogError(line) : Debug::Log(line);
}

void SetLocalBool(const std::string& key, bool value) {
    core::SecurityPlayerPrefs::SetBool(key, value);
}

bool GetLocalBool(const std::string& key, bool defaultValue) {
    return core::SecurityPlayerPrefs::GetBool(key, defaultValue);
}

}  // namespace quillmere::action::GameUtility
