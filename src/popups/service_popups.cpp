/*
 * Lets services open popups and pass ticker keys through ports, without knowing the popup classes.
 * Most calls go straight on to a manager or a free function, with the callback converted on the
 * way. The error box differs: its callbacks are collected in a shared list and answered together.
 */
#include "popups/service_popups.h"

#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "popups/basic/retry_or_leave.h"
#include "popups/notices/notice_manager.h"

namespace quillmere::popups {
namespace {

// The answer is passed on as its number and the popup's extra value is dropped. An empty callback
// stays empty rather than becoming a wrapper that would call it.
core::PopupManager::CALLBACK Adapt(core::PopupPort::Callback callback) {
    if (!callback) return {};
    return
        [callback = std::move(callback)](core::PopupManager::PopupRespond respond,
                                         const std::any&) { callback(static_cast<int>(respond)); };
}

}  // namespace

void ServicePopups::OpenBasicMesPopup(const std::string& text, Enums::ButtonType buttons,
                                      Callback callback) {
    BasePopupManager::Instance().OpenBasicMesPopup(text, buttons, Adapt(std::move(callback)));
}

void ServicePopups::OpenErrorMesPopup(const std::string& text, Callback callback) {
    // There is one error box, and a second failure must not cost the first its retry.
    auto waiting = mErrorCallbacks.lock();
    if (!waiting) mErrorCallbacks = waiting = std::make_shared<std::vector<Callback>>();
    if (callback) waiting->push_back(std::move(callback));
    const auto answerAll = [waiting](int respond) {
        // The list is emptied before the calls, so a callback that reports a new error can add to
        // it without disturbing this loop, and a second answer finds nothing to repeat.
        for (const Callback& each : std::exchange(*waiting, {})) each(respond);
    };
    BasePopupManager::Instance().OpenErrorMesPopup(text, Adapt(answerAll));
}

void ServicePopups::OpenRetryOrLeave(const std::string& text, const std::string& leave,
                                     Callback callback) {
    // The qualifier is needed: without it the name would find this method, which would call itself
    // without end.
    popups::OpenRetryOrLeave(text, leave, std::move(callback));
}

void ServicePopups::OfferGemsFor(int missing, core::NoLeadsTo otherwise, Callback callback) {
    popups::OfferGemsFor(missing, otherwise, Adapt(std::move(callback)));
}

void ServicePopups::OpenDressBuyPopup(const std::string& dressName, int price, Callback callback) {
    BasePopupManager::Instance().OpenDressBuyPopup(dressName, price, Adapt(std::move(callback)));
}

void ServicePopups::OpenShopPopup(Enums::ShopTap tab) {
    BasePopupManager::Instance().OpenShopPopup(tab);
}

void ServicePopups::CloseTitleProloguePopup() {
    BasePopupManager::Instance().CloseTitleProloguePopup();
}

void ServiceTicker::NoticeGmsCheck(const std::string& key) {
    NoticeManager::Instance().NoticeGmsCheck(key);
}

}  // namespace quillmere::popups
