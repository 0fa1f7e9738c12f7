/*
 * Closes the shared popups in bulk or singly, and tells callers which object a popup hangs under.
 * Each close goes through the popup's own UILayer, so its callback can run in the middle of a
 * sweep. The sweeps therefore walk a copied list and check each reference again. The error box is
 * looked up by name and handled apart from the two panels.
 */
#include "popups/base_popup_manager.h"

#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"

namespace quillmere::popups {

using namespace engine;
using core::UILayer;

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
}

BasePopupManager& BasePopupManager::Instance() {
    if (!Existing()) throw std::logic_error("no scene holds a BasePopupManager");
    return *Existing();
}

void BasePopupManager::OnCreate() {
    sInstance = this;
    core::UIControlManager::Instance().onCloseAllPopups.Add(*this, [this] { CloseAllPopup(); });
}

Ref<Object> BasePopupManager::PanelFor(core::Panel panel) const {
    switch (panel) {
        case core::Panel::Full: return Popup_Panel;
        case core::Panel::Safe: return Popup_Panel_Safe;
        // This is the manager's own object, not a panel, so PanelPopups does not list what hangs
        // directly on it.
        case core::Panel::Top: return &GetObject();
        default: return {};
    }
}

void BasePopupManager::Later(CallBackManager::CallBackAction action) {
    if (!action) return;
    StartAsync([action = std::move(action)]() -> Task<> {
        // The wait lets the caller finish its current step before the action runs.
        co_await NextFrame();
        action();
    });
}

void BasePopupManager::AnswerClose(CALLBACK callback) {
    if (callback) Later([callback] { callback(PopupRespond::CLOSE, {}); });
}

bool BasePopupManager::IsErrorShown() const {
    const Ref<Object> error = Made("Popup_ErrorMes");
    return error && error->IsActiveSelf();
}

void BasePopupManager::CloseAllPopup() {
    for (const Ref<Object>& popup : PanelPopups()) {
        if (popup && popup->IsActiveSelf()) Close(popup);
    }
    if (IsErrorShown()) {
        const Ref<Object> error = Made("Popup_ErrorMes");
        // Must come before Close, which would otherwise deliver an answer to the box's callback.
        error->GetComponent<UILayer>()->CallBackReset();
        Close(error);
    }
}

void BasePopupManager::CloseBasicMesPopup() {
    const Ref<Object> basic = Made("Popup_Basic");
    if (basic && basic->IsActiveSelf()) Close(basic);
}

void BasePopupManager::PopupAllClose() {
    Close(Made("Popup_ErrorMes"));
    for (const Ref<Object>& popup : PanelPopups()) Close(popup);

    auto& store = session::CacheDataManager::Instance();
    // Zeroed after the closes, so that whatever they or their callbacks did to the counts is
    // overwritten.
    store.popupCount = store.popupWaitCount = 0;
    core::UIControlManager::Instance().ShowPopupBG(false, false);
}

std::vector<Ref<Object>> BasePopupManager::PanelPopups() const {
    // A snapshot: callbacks may add or remove children while a caller loops over it.
    std::vector<Ref<Object>> popups = Popup_Panel->Children();
    std::ranges::copy(Popup_Panel_Safe->Children(), std::back_inserter(popups));
    return popups;
}

}  // namespace quillmere::popups
