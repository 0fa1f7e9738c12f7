#include "engine/base/regex.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/tables/cell_text.h"
#include "story/tables/characters/character_table_manager.h"
#include "ui/text/korean.h"

namespace quillmere::classic {
namespace {

using records::CharacterServerTable;

struct NameToken {
    std::string_view token;
    engine::Property<std::string> CharacterServerTable::* name;
};

constexpr NameToken kNameTokens[] = {{StoryData::Sur, &CharacterServerTable::LastName},
                                     {StoryData::Name, &CharacterServerTable::FirstName},
                                     {StoryData::Nick, &CharacterServerTable::NickName}};

std::string ReplaceNames(const std::string& text, const NameToken& kind) {
    const auto& characters = tables::CharacterTableManager::Instance();
    const engine::Regex numberedToken(std::string(kind.token) + "[0-9]*");
    return numberedToken.Replace(text, [&](const engine::RegexMatch& match) -> std::string {
        const auto character = characters.NameDic().find(match.Value());
        if (character == characters.NameDic().end()) return match.Value();
        const auto row = characters.GetCharacterServerTable(character->second);
        return row ? ((*row).*kind.name).Get() : "";
    });
}

}  // namespace

std::string Scene_Story::ReplaceString(std::string_view text) {
    if (!StoryEvent::IsUseData(text)) return {};
    // The cell is decoded before the names go in, which are the player's text as it stands.
    std::string shown = tables::DecodeCellText(std::string(text));
    for (const NameToken& kind : kNameTokens) {
        if (engine::Contains(shown, kind.token)) shown = ReplaceNames(shown, kind);
    }
    return ui::Korean::ReplaceJosa(shown);
}

}  // namespace quillmere::classic
