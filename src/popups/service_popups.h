#pragma once

#include <memory>
#include <vector>

#include "core/ports/popup_port.h"
#include "core/ports/ticker_port.h"

namespace quillmere::popups {

/// Hands the services' popups to `BasePopupManager`.
class ServicePopups final : public core::PopupPort {
public:
    void OpenBasicMesPopup(const std::string& text, Enums::ButtonType buttons,
                           Callback callback) override;
    void OpenErrorMesPopup(const std::string& text, Callback callback) override;
    void OpenRetryOrLeave(const std::string& text, const std::string& leave,
                          Callback callback) override;
    void OfferGemsFor(int missing, core::NoLeadsTo otherwise, Callback callback) override;
    void OpenDressBuyPopup(const std::string& dressName, int price, Callback callback) override;
    void OpenShopPopup(Enums::ShopTap tab) override;
    void CloseTitleProloguePopup() override;

private:
    /// Held by the error box, so that they go when a scene change drops its callback.
    std::weak_ptr<std::vector<Callback>> mErrorCallbacks;
};

/// Hands the ticker keys of the server's answers to `NoticeManager`.
class ServiceTicker final : public core::TickerPort {
public:
    void NoticeGmsCheck(const std::string& key) override;
};

}  // namespace quillmere::popups
