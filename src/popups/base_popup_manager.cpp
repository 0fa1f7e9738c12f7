#include "popups/base_popup_manager.h"

#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/basic/consent_popups.h"
#include "popups/basic/message_boxes.h"
#include "popups/basic/pop_choice_hint.h"
#include "popups/basic/pop_reset_return.h"
#include "popups/basic/pop_reward.h"
#include "popups/basic/pop_server_change.h"
#include "popups/notices/pop_promotion.h"
#include "session/cache_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

using namespace engine;
using core::UILayer;
using Enums::ButtonType;

namespace {

void Close(const Ref<Object>& popup) {
    // An earlier popup's answer may have destroyed this one.
    if (const Ref<UILayer> layer = popup ? popup->GetComponent<UILayer>() : nullptr) {
        layer->CallBackEndLayer();
    }
}

}  // namespace

QM_COMPONENT(BasePopupManager);

void BasePopupManager::Describe(Schema<BasePopupManager>& s) {
    s.Base<PopupManager>();
    QM_FIELD(Popup_Panel);
    QM_FIELD(Popup_Panel_Safe);
    QM_FIELD(Popup_ErrorMes);
    QM_FIELD(Popup_Basic);
    QM_FIELD(Popup_SizeMes);
    QM_FIELD(Popup_GuideToShop);
    QM_FIELD(Popup_Reward);
    QM_FIELD(Popup_ChoiceHint);
    QM_FIELD(Popup_ResetReturn);
    QM_FIELD(Popup_ServerChange);
    QM_FIELD(Popup_Migration);
    QM_FIELD(Popup_MigrationResult);
    QM_FIELD(Popup_UlvoTerms);
}

BasePopupManager& BasePopupManager::Instance() {
    if (!Existing()) throw std::logic_error("no scene holds a BasePopupManager");
    return *Existing();
}

void BasePopupManager::OnCreate() {
    sInstance = this;
    core::UIControlManager::Instance().onCloseAllPopups.Add(*this, [this] { CloseAllPopup(); });
}

Ref<UILayer> BasePopupManager::OpenErrorMesPopup(std::string_view text, CALLBACK callback,
                                                 std::any data) {
    Popup_ErrorMes->Find("Panel/Box/Text_mes")->GetComponent<Text>()->SetText(text);
    return OpenPopup(Popup_ErrorMes, std::move(callback), std::move(data));
}

Ref<UILayer> BasePopupManager::OpenBasicMesPopup(std::string_view text, ButtonType btnType,
                                                 CALLBACK callback, std::any data,
                                                 std::string_view yes, std::string_view no) {
    return OpenBasicMesPopup({}, text, {}, btnType, std::move(callback), std::move(data), yes, no);
}

Ref<UILayer> BasePopupManager::OpenBasicMesPopup(std::string_view title, std::string_view text,
                                                 std::string_view tip, ButtonType btnType,
                                                 CALLBACK callback, std::any data,
                                                 std::string_view yes, std::string_view no,
                                                 bool popBg) {
    Popup_Basic->GetComponent<UILayer>()->BgOn = popBg;
    Popup_Basic->GetComponent<PopBasicMes>()->MesSetting(title, text, tip, btnType, yes, no, true);
    return OpenPopup(Popup_Basic, std::move(callback), std::move(data));
}

Ref<UILayer> BasePopupManager::OpenAgeNoticePopup(std::string_view text, CALLBACK callback,
                                                  bool popBg) {
    Popup_Basic->GetComponent<UILayer>()->BgOn = popBg;
    Popup_Basic->GetComponent<PopBasicMes>()->MesSetting({}, text, {}, ButtonType::two, {}, {},
                                                         false);
    return OpenPopup(Popup_Basic, std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenSizeMesPopup(std::string_view text, CALLBACK callback) {
    Popup_SizeMes->GetComponent<PopBasicMes>()->MesSetting({}, text, {}, ButtonType::two, {}, {},
                                                           true);
    return OpenPopup(Popup_SizeMes, std::move(callback));
}

void BasePopupManager::OpenBasicMesPopupWithGems(int gemAmount, ButtonType btnType,
                                                 CALLBACK callback, std::any data) {
    Popup_GuideToShop->GetComponent<PopGuideToShop>()->MesSetting(
        ui::TextTranslator::Translate("{UI_DRESSROOM_POPUP_LACK_INFO}"), gemAmount, btnType);
    OpenPopup(Popup_GuideToShop, std::move(callback), std::move(data));
}

void BasePopupManager::OpenRewardPopup(std::string_view title, std::string_view itemName,
                                       std::string_view iconType, CALLBACK callback,
                                       std::any data) {
    Popup_Reward->GetComponent<PopReward>()->RewardSetting(title, itemName, iconType);
    OpenPopup(Popup_Reward, std::move(callback), std::move(data));
}

void BasePopupManager::OpenRewardPopup(std::string_view title, std::string_view itemName,
                                       Enums::RewardType iconType, CALLBACK callback,
                                       std::any data) {
    OpenRewardPopup(title, itemName, EnumName(iconType), std::move(callback), std::move(data));
}

void BasePopupManager::OpenChoiceHint(bool btnProduct, CALLBACK callback) {
    Popup_ChoiceHint->GetComponent<PopChoiceHint>()->PopChoiceHintSetting(btnProduct);
    OpenPopup(Popup_ChoiceHint, std::move(callback));
}

void BasePopupManager::OpenResetReturn(Enums::ReturnType type, CALLBACK callback) {
    Popup_ResetReturn->GetComponent<PopResetReturn>()->PopSetting(type);
    OpenPopup(Popup_ResetReturn, std::move(callback));
}

void BasePopupManager::OpenServerChangePopup(CALLBACK callback) {
    OpenPopup(Popup_ServerChange, std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenMigrationPopup(CALLBACK callback) {
    return OpenPopup(Popup_Migration, std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenMigrationResultPopup(std::string_view text, CALLBACK callback) {
    Popup_MigrationResult->GetComponent<PopMigrationResult>()->PopSetting(text);
    return OpenPopup(Popup_MigrationResult, std::move(callback));
}

Ref<UILayer> BasePopupManager::OpenUlvoTerms(CALLBACK callback) {
    return OpenPopup(Popup_UlvoTerms, std::move(callback));
}

void BasePopupManager::OpenNoticePromotionPopup(
    std::shared_ptr<records::NoticeData::NoticeList> noticeData, std::string noticeType,
    bool Today) {
    const Ref<Object> popup = Instantiate("New/Popup/Popup_Promotional", parentPopupObj);
    popup->GetComponent<PopPromotion>()->PromotionSetting(std::move(noticeData),
                                                          std::move(noticeType), Today);
    OpenPopup(popup);
}

void BasePopupManager::CloseAllPopup() {
    for (const Ref<Object>& popup : PanelPopups()) {
        if (popup && popup->IsActiveSelf()) Close(popup);
    }
    if (Popup_ErrorMes->IsActiveSelf()) {
        Popup_ErrorMes->GetComponent<UILayer>()->CallBackReset();
        Close(Popup_ErrorMes);
    }
}

void BasePopupManager::CloseBasicMesPopup() {
    if (Popup_Basic->IsActiveSelf()) Close(Popup_Basic);
}

void BasePopupManager::PopupAllClose() {
    Close(Popup_ErrorMes);
    for (const Ref<Object>& popup : PanelPopups()) Close(popup);

    auto& store = session::CacheDataManager::Instance();
    store.popupCount = store.popupWaitCount = 0;
    core::UIControlManager::Instance().ShowPopupBG(false, false);
}

std::vector<Ref<Object>> BasePopupManager::PanelPopups() const {
    std::vector<Ref<Object>> popups = Popup_Panel->Children();
    std::ranges::copy(Popup_Panel_Safe->Children(), std::back_inserter(popups));
    return popups;
}

}  // namespace quillmere::popups
