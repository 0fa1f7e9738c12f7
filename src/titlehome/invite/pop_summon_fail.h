#pragma once

#include <functional>

#include "core/scene/ui_layer.h"

namespace quillmere::classic {
class CharacterGraphic;
}
namespace quillmere::engine {
class Text;
}
namespace quillmere::records {
struct CharacterInvateData;
}

namespace quillmere::titlehome {

/// The character, dressed as the player has it, fading in.
class PreCharacterCreate final : public engine::Component {
public:
    static void Describe(engine::Schema<PreCharacterCreate>& s);

    /// Shows nothing for a title with sprite-part figures.
    void Init(int id, std::function<void()> callback = {});
    engine::Ref<classic::CharacterGraphic> shown() const { return mCharCopy; }

private:
    void OnDisable() override;
    engine::Task<> Dress(engine::Ref<classic::CharacterGraphic> copy, int id);

    engine::Ref<classic::CharacterGraphic> mCharacterGraphic;
    engine::Ref<engine::Object> mCharacterLegacy;
    engine::Ref<classic::CharacterGraphic> mCharCopy;
};

/// Says why a character cannot be invited yet, in its own words, and where to go to change that.
class PopSummonFail final : public core::UILayer {
public:
    /// The invited character's id, for the closet.
    using Answer = std::function<void(int invited)>;

    static void Describe(engine::Schema<PopSummonFail>& s);

    void Init(const records::CharacterInvateData& rule, Answer answer = {},
              std::function<void()> onDate = {});
    void OnClick_Closet();
    /// Leads to the side stories.
    void OnClick_Date();

private:
    engine::Ref<engine::Text> Text_ment;
    engine::Ref<engine::Text> Text_tip;
    engine::Ref<engine::Text> Text_name;
    engine::Ref<engine::Object> DressBtn;
    engine::Ref<engine::Object> DateBtn;
    engine::Ref<engine::Object> mBtn;
    engine::Ref<PreCharacterCreate> mCharCreate;
    /// Where the figure stands; hidden for sprite-part titles, which show none.
    engine::Ref<engine::Object> mFigureStage;

    Answer mCallback;
    std::function<void()> mOnDate;
    int mSummonId = 0;
};

}  // namespace quillmere::titlehome
