#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Image;
class Text;
}  // namespace quillmere::engine
namespace quillmere::core {
class BCLayer;
}
namespace quillmere::tables {
struct CharacterProfileTable;
}

namespace quillmere::classic {

class CharacterTapBtn;

/// The title-info popup's page of characters: a photo, a name and a few lines on each.
class PopupProfile final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupProfile>& s);

    /// Builds the tabs and selects the first.
    void Initialize();
    void SetObject(const std::shared_ptr<tables::CharacterProfileTable>& profileTable);
    void CharacterTapColor(int idx);
    /// Shows that character's texts, with the names as they are now.
    void Refresh(int idx);

private:
    void OnEnable() override { RefreshSelected(); }
    void RefreshSelected();
    void Rename(const tables::CharacterProfileTable& profile);

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Image> mPhoto;
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Text> mDescText;
    engine::Ref<engine::Button> mChangeNameBtn;
    engine::Ref<core::BCLayer> mLayer;
    std::vector<engine::Ref<CharacterTapBtn>> mCharacterTapBtns;
    /// None at first: 0 is a character number too.
    std::optional<int> mCurrentSelectIdx;
};

}  // namespace quillmere::classic
