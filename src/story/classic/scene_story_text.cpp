#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/text/markup.h"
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

/// In one pass, so that a name which holds a token is shown as it stands; escaped, so that one
/// which holds markup is too.
std::string ReplaceNames(const std::string& text) {
    const auto& characters = tables::CharacterTableManager::Instance();
    static const engine::Regex kTokens(engine::Format("({0}|{1}|{2})[0-9]*", kNameTokens[0].token,
                                                      kNameTokens[1].token, kNameTokens[2].token));
    return kTokens.Replace(text, [&](const engine::RegexMatch& match) -> std::string {
        const std::string token(match.Value());
        const auto character = characters.NameDic().find(token);
        if (character == characters.NameDic().end()) return token;
        const auto row = characters.GetCharacterServerTable(character->second);
        const auto kind = std::ranges::find_if(
            kNameTokens, [&](const NameToken& each) { return token.starts_with(each.token); });
        return row && kind != std::end(kNameTokens)
                   ? engine::EscapeMarkup(((*row).*kind->name).Get())
                   : "";
    });
}

}  // namespace

std::string Scene_Story::ReplaceString(std::string_view text) {
    if (!StoryEvent::IsUseData(text)) return {};
    // The cell is decoded before the names go in, which are the player's text as it stands.
    std::string shown = tables::DecodeCellText(std::string(text));
    if (engine::Contains(shown, '@')) shown = ReplaceNames(shown);
    return ui::Korean::ReplaceJosa(shown);
}

}  // namespace quillmere::classic
