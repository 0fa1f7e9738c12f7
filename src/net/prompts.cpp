/*
 * Opens popups through the popup port and turns their callbacks into tasks to await. Each function
 * hands a future's setter to the port and then waits until the player answers or the setter is let
 * go, which counts as closed.
 */
#include "net/prompts.h"

#include "core/ports/ports.h"
#include "ui/text/text_translator.h"

namespace quillmere::net::prompts {

using core::PopupPort;
using engine::Future;
using engine::Task;
using ui::TextTranslator;

namespace {

constexpr int kClosed = static_cast<int>(Respond::Close);

}  // namespace

Task<> Message(std::string text) {
    const Future<int> answer;
    core::Port<PopupPort>().OpenBasicMesPopup(TextTranslator::Translate(text),
                                              Enums::ButtonType::one, answer.Setter());
    // The value is dropped; the wait is what matters, as `ShowRefusal` and the completion behind
    // it go on after the message has closed.
    co_await answer.Or(kClosed);
}

Task<> Error(std::string text) {
    const Future<int> answer;
    core::Port<PopupPort>().OpenErrorMesPopup(TextTranslator::Translate(text), answer.Setter());
    co_await answer.Or(kClosed);
}

Task<bool> RetryOrLeave(std::string text, std::string leave) {
    const Future<int> answer;
    core::Port<PopupPort>().OpenRetryOrLeave(TextTranslator::Translate(text),
                                             TextTranslator::Translate(leave), answer.Setter());
    // Close is 0 and No is 2, so a popup shut without an answer counts as sending again.
    co_return Respond{co_await answer.Or(kClosed)} != Respond::No;
}

Task<> GemShortage() {
    const Future<int> answer;
    // The requests know no price, so the guide names no amount, and its "no" leads nowhere.
    core::Port<PopupPort>().OfferGemsFor(0, core::NoLeadsTo::Nowhere, answer.Setter());
    co_await answer.Or(kClosed);
}

Task<> GemShortageMessage() {
    const Future<int> answer;
    core::Port<PopupPort>().OpenBasicMesPopup(
        TextTranslator::Translate("{UI_DRESSROOM_POPUP_LACK_INFO}"), Enums::ButtonType::two,
        answer.Setter());
    // Close and No both end the task here; after Yes, the shop is opened but not awaited.
    if (Respond{co_await answer.Or(kClosed)} == Respond::Yes) {
        core::Port<PopupPort>().OpenShopPopup(Enums::ShopTap::GEM);
    }
}

}  // namespace quillmere::net::prompts
