/*
 * Opens the hint popup with its product button shown or hidden as the caller asks.
 */
#include "popups/basic/pop_choice_hint.h"

#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PopChoiceHint);
QM_POPUP(PopChoiceHint, "Popup_ChoiceHint", "popups/ChoiceHint", Panel::Safe);

void BasePopupManager::OpenChoiceHint(bool btnProduct, CALLBACK callback) {
    const Ref<PopChoiceHint> hint = Provide<PopChoiceHint>();
    // Set before opening, so the button is already right when the popup appears.
    hint->PopChoiceHintSetting(btnProduct);
    OpenPopup(hint->GetObject(), std::move(callback));
}

void PopChoiceHint::Describe(Schema<PopChoiceHint>& s) {
    QM_FIELD(mBtnProduct);
}

}  // namespace quillmere::popups
