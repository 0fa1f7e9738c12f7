#include "net/prompts.h"

#include "core/ports/ports.h"
#include "ui/text/text_translator.h"

namespace quillmere::net::prompts {

using core::PopupPort;
using engine::Task;
using ui::TextTranslator;

Task<Respond> Ask(std::function<void(PopupPort&, PopupPort::Callback)> open) {
    const auto answer = std::make_shared<std::optional<Respond>>();
    open(core::Port<PopupPort>(), [answer](int respond) { *answer = Respond{respond}; });
    // A popup that is opened anew for another text lets go of its callback without an answer.
    co_await engine::Until([&] { return answer->has_value() || answer.use_count() == 1; });
    co_return answer->value_or(Respond::Close);
}

Task<> Message(std::string text) {
    co_await Ask([&](PopupPort& popups, PopupPort::Callback callback) {
        popups.OpenBasicMesPopup(TextTranslator::Translate(text), Enums::ButtonType::one, callback);
    });
}

Task<> Error(std::string text) {
    co_await Ask([&](PopupPort& popups, PopupPort::Callback callback) {
        popups.OpenErrorMesPopup(TextTranslator::Translate(text), callback);
    });
}

Task<> GemShortage() {
    const Respond respond = co_await Ask([](PopupPort& popups, PopupPort::Callback callback) {
        popups.OpenBasicMesPopupWithGems(0, Enums::ButtonType::two, callback);
    });
    if (respond == Respond::Yes) core::Port<PopupPort>().OpenShopPopup(Enums::ShopTap::PACKAGE);
}

Task<> GemShortageMessage() {
    const Respond respond = co_await Ask([](PopupPort& popups, PopupPort::Callback callback) {
        popups.OpenBasicMesPopup(TextTranslator::Translate("{UI_DRESSROOM_POPUP_LACK_INFO}"),
                                 Enums::ButtonType::two, callback);
    });
    if (respond == Respond::Yes) core::Port<PopupPort>().OpenShopPopup(Enums::ShopTap::GEM);
}

}  // namespace quillmere::net::prompts
