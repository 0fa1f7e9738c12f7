#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/enums.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class InputField;
class Text;
}  // namespace quillmere::engine
namespace quillmere::core {
class BCLayer;
}
namespace quillmere::records {
struct CharacterServerTable;
}

namespace quillmere::classic {

/// Renames a character, for gems.
class PopupChangeName final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupChangeName>& s);

    /// The bits of `nameType` say which fields are shown.
    void SetPopup(std::shared_ptr<records::CharacterServerTable> cst,
                  Enums::eStoryCharacterNameType nameType);
    void PurchaseBtnFunc();

private:
    /// One of the three names: its bit, its field, and what it was when the popup opened.
    struct NamePart {
        Enums::eStoryCharacterNameType kind;
        engine::InputField& field;
        const std::string& original;

        int Bit() const { return static_cast<int>(kind); }
    };

    void OnEnable() override;
    void OnDisable() override;
    std::array<NamePart, 3> Parts() const;
    void ShowGems(int gems);
    void ShowHeading(Enums::eStoryCharacterNameType nameType);
    void OnEndEdit(const NamePart& part);
    void RefreshSubmit();
    /// A field that is blank, hidden or untouched keeps its name.
    std::string NameToSend(const NamePart& part) const;
    engine::Task<> Send();

    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mDescription;
    engine::Ref<engine::Text> mHaveGem;
    engine::Ref<engine::Text> mNeedGem;
    engine::Ref<engine::Text> mNotEnoughText;
    engine::Ref<engine::Text> mPurchaseBtnText;
    engine::Ref<engine::InputField> mSur;
    engine::Ref<engine::InputField> mName;
    engine::Ref<engine::InputField> mNickname;
    engine::Ref<engine::Button> mSubmit;
    engine::Ref<core::BCLayer> mLayer;

    std::shared_ptr<records::CharacterServerTable> mCurrentCharacterTable;
    std::string mOrgSur;
    std::string mOrgName;
    std::string mOrgNickname;
    int mShownMask = 0;
    int mValueChangedMask = 0;
    int mLengthLimit = 0;
    int needGem = 20;
    engine::Subscription mGemWatch;
    engine::TaskHandle mSending;
};

}  // namespace quillmere::classic
