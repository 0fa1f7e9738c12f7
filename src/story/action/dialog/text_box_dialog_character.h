#pragma once

#include <string_view>

#include "engine/base/ordered_map.h"
#include "story/action/action_enums.h"
#include "story/action/dialog/text_box_base.h"

namespace quillmere::engine {
class LayoutGroup;
}
namespace quillmere::classic {
class CharacterGraphic;
}

namespace quillmere::action {

/// The wide balloon, with a portrait of its talker on one side.
class TextBox_DialogCharacter final : public DialogBalloon {
public:
    using Portrait = engine::Ref<classic::CharacterGraphic>;

    static void Describe(engine::Schema<TextBox_DialogCharacter>& s);

    /// `etc` is the portrait's side (a `Position`) and its skin list.
    engine::Task<> SetDialog(std::string script, std::string name, int talker,
                             TextBoxState dialogType, std::vector<std::string> etc) override;
    void ResetDialog() override;
    /// Plays the face and the cheek of a skin list.
    static void CharacterAnimation(std::string_view animInfo, Portrait portrait);

private:
    void PutPortraitOn(Position side);
    Portrait ShowPortrait(int talker, Position side, std::string_view skins);
    Portrait CreatePortrait(int talker, Position side);

    engine::Ref<engine::Object> mChaMask;
    engine::Ref<engine::Object> mChaParent;
    engine::Ref<engine::LayoutGroup> mTextBoxLayout;
    Portrait mCharacterGraphicPrefab;
    Position mCurrentPosition = Position::Left;
    float mChracterScale = 0.65f;
    /// Where the crown of a new portrait goes.
    engine::Vec2 mOffset{23, -278};
    engine::OrderedMap<int, Portrait> mCharacters;
    Portrait mCurrentCharacter;
};

}  // namespace quillmere::action
