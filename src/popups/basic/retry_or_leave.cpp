#include "popups/basic/retry_or_leave.h"

#include "core/scene/ui_layer.h"
#include "popups/base_popup_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

engine::Task<bool> RetryOrLeave(std::string message, std::string leave) {
    const core::PopupRespond respond =
        co_await BasePopupManager::Instance()
            .OpenBasicMesPopup(message, Enums::ButtonType::two, {}, {},
                               ui::TextTranslator::Translate("{retry}"), leave)
            ->Answered();
    co_return respond != core::PopupRespond::NO;
}

}  // namespace quillmere::popups
