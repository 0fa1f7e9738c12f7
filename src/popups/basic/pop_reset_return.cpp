/*
 * Opens a yes-or-no question whose title, message and button labels follow the ReturnType, all set
 * before the popup is shown.
 */
#include "popups/basic/pop_reset_return.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PopResetReturn);
QM_POPUP(PopResetReturn, "Popup_ResetReturn", "popups/ResetReturn", Panel::Safe);

void BasePopupManager::OpenResetReturn(Enums::ReturnType type, CALLBACK callback) {
    const Ref<PopResetReturn> question = Provide<PopResetReturn>();
    question->PopSetting(type);
    OpenPopup(question->GetObject(), std::move(callback));
}

void PopResetReturn::Describe(Schema<PopResetReturn>& s) {
    QM_FIELD(Text_title);
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btnNo);
    QM_FIELD(Text_btnYes);
}

void PopResetReturn::PopSetting(Enums::ReturnType type) {
    // RESET alone takes the start-over wording; any other ReturnType, including one added later,
    // falls to the wording for going back. For RESET the buttons read {Text_mes_35} and
    // {Text_mes_36}, otherwise {Text_mes_21} and {Text_mes_33}.
    const bool isReset = type == Enums::ReturnType::RESET;
    Text_title->SetText(EnumName(type));
    Text_mes->SetLocalizedText(isReset ? "{Text_mes_34}" : "{Text_mes_32}");
    Text_btnNo->SetLocalizedText(isReset ? "{Text_mes_35}" : "{Text_mes_21}");
    Text_btnYes->SetLocalizedText(isReset ? "{Text_mes_36}" : "{Text_mes_33}");
}

}  // namespace quillmere::popups
