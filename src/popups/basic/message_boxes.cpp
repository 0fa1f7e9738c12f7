/*
 * Fills and opens the message popups. An opener gets its popup from Provide, sets the texts and
 * buttons, and then hands it to OpenPopup with the callback. MessageBox holds the button layout
 * that PopBasicMes and PopGuideToShop share: SetButtons shows or hides the confirming button, and
 * OnClickClose later reads that same state to decide which answer the closing button gives.
 * Disabling a box resets its layer's callback.
 */
#include "popups/basic/message_boxes.h"

#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using core::UILayer;

using namespace engine;

namespace {

// A given label is shown as it stands, while the usual one is a localization key and goes through
// SetLocalizedText.
void SetLabel(Text& label, std::string_view given, std::string_view usual) {
    given.empty() ? label.SetLocalizedText(usual) : label.SetText(given);
}

}  // namespace

QM_COMPONENT(MessageBox);
QM_COMPONENT(PopBasicMes);
QM_COMPONENT(PopGuideToShop);

QM_POPUP(core::UILayer, "Popup_ErrorMes", "popups/ErrorBox", Panel::Top);
QM_POPUP(PopBasicMes, "Popup_Basic", "popups/MessageBox", Panel::Safe);
// Shares its class and template with Popup_Basic, so Provide has to be given the name to tell the
// two apart.
QM_POPUP(PopBasicMes, "Popup_SizeMes", "popups/MessageBox", Panel::Safe);
QM_POPUP(PopGuideToShop, "Popup_GuideToShop", "popups/GuideToShop", Panel::Safe);

Ref<UILayer> BasePopupManager::OpenErrorMesPopup(std::string_view text, CALLBACK callback,
                                                 std::any data) {
    const Ref<Object> popup = Provide<core::UILayer>("Popup_ErrorMes")->GetObject();
    // This popup is registered with the plain UILayer, which has no field for the text, so the
    // text is found by its path in the template. Renaming a node on that path breaks this line.
    popup->Find("Panel/Box/Text_mes")->GetComponent<Text>()->SetText(text);
    return OpenPopup(popup, std::move(callback), std::move(data));
}

Ref<UILayer> BasePopupManager::OpenBasicMesPopup(std::string_view text, Enums::ButtonType btnType,
                                                 CALLBACK callback, std::any data,
                                                 std::string_view yes, std::string_view no) {
    return OpenBasicMesPopup({}, text, {}, btnType, std::move(callback), std::move(data), yes, no);
}

Ref<UILayer> BasePopupManager::OpenBasicMesPopup(std::string_view title, std::string_view text,
                                                 std::string_view tip, Enums::ButtonType btnType,
                                                 CALLBACK callback, std::any data,
                                                 std::string_view yes, std::string_view no,
                                                 bool popBg) {
    const Ref<PopBasicMes> box = Provide<PopBasicMes>("Popup_Basic");
    // The age notice opens the same Popup_Basic, so both openers set BgOn themselves and do not
    // rely on what the other left.
    box->GetComponent<core::UILayer>()->BgOn = popBg;
    box->MesSetting(title, text, tip, btnType, yes, no, true);
    return OpenPopup(box->GetObject(), std::move(callback), std::move(data));
}

Ref<UILayer> BasePopupManager::OpenAgeNoticePopup(std::string_view text, CALLBACK callback,
                                                  bool popBg) {
    const Ref<PopBasicMes> box = Provide<PopBasicMes>("Popup_Basic");
    box->GetComponent<core::UILayer>()->BgOn = popBg;
    // Both buttons take their usual labels. The last argument turns off the back key and the tap
    // beside the box, so the player has to press a button.
    box->MesSetting({}, text, {}, Enums::ButtonType::two, {}, {}, false);
    return OpenPopup(box->GetObject(), std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenSizeMesPopup(std::string_view text, CALLBACK callback) {
    const Ref<PopBasicMes> box = Provide<PopBasicMes>("Popup_SizeMes");
    box->MesSetting({}, text, {}, Enums::ButtonType::two, {}, {}, true);
    return OpenPopup(box->GetObject(), std::move(callback));
}

void BasePopupManager::OpenBasicMesPopupWithGems(int gemAmount, Enums::ButtonType btnType,
                                                 CALLBACK callback, std::any data) {
    const Ref<PopGuideToShop> guide = Provide<PopGuideToShop>();
    guide->MesSetting(ui::TextTranslator::Translate("{UI_DRESSROOM_POPUP_LACK_INFO}"), gemAmount,
                      btnType);
    OpenPopup(guide->GetObject(), std::move(callback), std::move(data));
}

void MessageBox::Describe(Schema<MessageBox>& s) {
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btnClose);
    QM_FIELD(Text_btnIden);
    QM_FIELD(mBtnIden);
    QM_FIELD(mSoleButtonFace);
    QM_METHOD(OnClickClose);
}

// In the one-button layout the closing button confirms: it takes `yes` as its label, or {ok} when
// that is empty, and `no` is ignored.
void MessageBox::SetButtons(Enums::ButtonType btnType, std::string_view yes, std::string_view no) {
    const bool asks = btnType == Enums::ButtonType::two;
    mBtnIden->SetActive(asks);
    Text_btnClose->GetComponentInParent<Image>()->SetOverrideSprite(asks ? nullptr
                                                                         : mSoleButtonFace);
    if (asks) {
        SetLabel(*Text_btnIden, yes, "{Text_mes_20}");
        SetLabel(*Text_btnClose, no, "{Text_mes_21}");
    } else {
        SetLabel(*Text_btnClose, yes, "{ok}");
    }
}

void MessageBox::OnClickClose() {
    const auto layer = GetComponent<core::UILayer>();
    // The confirming button's visibility is the record of the layout. If it is showing, closing
    // means no; if it is hidden, the closing button stands alone and means yes. Hiding mBtnIden
    // for any other reason would turn a refusal into a consent.
    mBtnIden->IsActiveSelf() ? layer->OnClickBtNo() : layer->OnClickBtYes();
}

void MessageBox::OnDisable() {
    // The back key leaves the callback uncalled; a service learns of that when it is let go of.
    if (const auto layer = GetComponent<core::UILayer>()) layer->CallBackReset();
}

void PopBasicMes::Describe(Schema<PopBasicMes>& s) {
    s.Base<MessageBox>();
    QM_FIELD(Text_title);
    QM_FIELD(Text_tip);
    QM_FIELD(mTipRoot);
    QM_FIELD(mBtnBack);
}

void PopBasicMes::MesSetting(std::string_view title, std::string_view mes, std::string_view tip,
                             Enums::ButtonType btnType, std::string_view yes, std::string_view no,
                             bool backBgClick) {
    Text_title->SetText(title);
    Text_title->SetActive(!title.empty());
    Text_mes->SetText(mes);
    Text_tip->SetText(tip);
    mTipRoot->SetActive(!tip.empty());
    // The background button may be absent, but the layer's back key setting is changed either way.
    if (mBtnBack) mBtnBack->SetEnabled(backBgClick);
    GetComponent<core::UILayer>()->backKeyEnable = backBgClick;
    SetButtons(btnType, yes, no);
}

void PopGuideToShop::Describe(Schema<PopGuideToShop>& s) {
    s.Base<MessageBox>();
    QM_FIELD(Text_gem);
}

void PopGuideToShop::MesSetting(std::string_view mes, int gemAmount, Enums::ButtonType btnType) {
    Text_mes->SetText(mes);
    // An amount of 18 gives AmountText(18) followed by {wealth_1}; 0 or less clears the label, and
    // the next line hides it.
    Text_gem->SetLocalizedText(gemAmount > 0 ? ui::AmountText(gemAmount) + " {wealth_1}" : "");
    Text_gem->SetActive(gemAmount > 0);
    SetButtons(btnType, {}, {});
}

}  // namespace quillmere::popups
