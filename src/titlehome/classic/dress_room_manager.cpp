#include "titlehome/classic/dress_room_manager.h"

#include "core/scene/ui_control_manager.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::titlehome {

QM_COMPONENT(DressRoomManager);

void DressRoomManager::Describe(engine::Schema<DressRoomManager>& s) {
    QM_METHOD(DressRoomExit);
}

void DressRoomManager::DressRoomExit() {
    popups::BasePopupManager::Instance().OpenBasicMesPopup(
        ui::TextTranslator::Translate("{Text_title_exit_check}"), Enums::ButtonType::two,
        Guard([](core::PopupRespond respond, const std::any&) {
            if (respond != core::PopupRespond::YES) return;
            core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_POP);
        }));
}

}  // namespace quillmere::titlehome
