#pragma once

#include <memory>
#include <string_view>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// A popup with a closing button and, in the two-button layout, a confirming one.
class MessageBox : public engine::Component {
public:
    static void Describe(engine::Schema<MessageBox>& s);

protected:
    /// An empty label takes the usual word.
    void SetButtons(Enums::ButtonType btnType, std::string_view yes, std::string_view no);

    engine::Ref<engine::Text> Text_mes;

private:
    void OnDisable() override;
    void OnClickClose();

    engine::Ref<engine::Text> Text_btnClose;
    engine::Ref<engine::Text> Text_btnIden;
    engine::Ref<engine::Object> mBtnIden;
    /// The closing button's face when it stands alone, and so is the call to action.
    std::shared_ptr<engine::Sprite> mSoleButtonFace;
};

/// The general message box.
class PopBasicMes final : public MessageBox {
public:
    static void Describe(engine::Schema<PopBasicMes>& s);

    /// Without `backBgClick`, neither a tap beside the box nor the back key dismisses it.
    void MesSetting(std::string_view title, std::string_view mes, std::string_view tip,
                    Enums::ButtonType btnType, std::string_view yes, std::string_view no,
                    bool backBgClick);

private:
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_tip;
    engine::Ref<engine::Object> mTipRoot;
    engine::Ref<engine::Button> mBtnBack;
};

/// Says how many gems are missing.
class PopGuideToShop final : public MessageBox {
public:
    static void Describe(engine::Schema<PopGuideToShop>& s);

    void MesSetting(std::string_view mes, int gemAmount, Enums::ButtonType btnType);

private:
    engine::Ref<engine::Text> Text_gem;
};

}  // namespace quillmere::popups
