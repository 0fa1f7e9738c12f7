/*
 * Asks whether to retry or leave through the two-button message box, once as an awaitable task and
 * once with a callback.
 */
#include "popups/basic/retry_or_leave.h"

#include "core/scene/ui_layer.h"
#include "popups/base_popup_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {
namespace {

using core::PopupRespond;

engine::Ref<core::UILayer> Ask(std::string_view message, std::string_view leave,
                               BasePopupManager::CALLBACK callback) {
    // `leave` labels the closing button, which answers NO in this layout; if it is empty, the
    // box's usual word is shown.
    return BasePopupManager::Instance().OpenBasicMesPopup(
        message, Enums::ButtonType::two, std::move(callback), {},
        ui::TextTranslator::Translate("{retry}"), leave);
}

}  // namespace

engine::Task<bool> RetryOrLeave(std::string message, std::string leave) {
    const PopupRespond respond = co_await Ask(message, leave, {})->Answered();
    // Compared with NO and not with YES, so an answer that is neither still sends the request
    // again.
    co_return respond != PopupRespond::NO;
}

void OpenRetryOrLeave(std::string_view message, std::string_view leave,
                      std::function<void(int respond)> answer) {
    Ask(message, leave, [answer = std::move(answer)](PopupRespond respond, const std::any&) {
        // The same rule holds here: anything but NO is reported as YES, so the caller sees just
        // two values.
        if (answer)
            answer(static_cast<int>(respond == PopupRespond::NO ? respond : PopupRespond::YES));
    });
}

}  // namespace quillmere::popups
