#pragma once

#include <functional>
#include <string>

#include "core/enums.h"

namespace quillmere::core {

/// Where the gem-shortage guide's "no" leads; its yes always opens the shop. Each buyer's own rule
/// says which, so each call names it.
enum class NoLeadsTo { FreeGems, Nowhere };

/// The popups that services open. Texts arrive translated.
class PopupPort {
public:
    /// Takes a popup's answer: 0 closed, 1 yes, 2 no. It may be empty. One that is let go of
    /// without having been called counts as closed.
    using Callback = std::function<void(int respond)>;

    virtual ~PopupPort() = default;

    virtual void OpenBasicMesPopup(const std::string& text, Enums::ButtonType buttons,
                                   Callback callback) = 0;
    void OpenBasicMesPopup(const std::string& text) {
        OpenBasicMesPopup(text, Enums::ButtonType::one, {});
    }
    virtual void OpenErrorMesPopup(const std::string& text, Callback callback) = 0;
    /// Asks whether to send a failed request again (yes) or to leave (no); `leave` labels the
    /// leaving button.
    virtual void OpenRetryOrLeave(const std::string& text, const std::string& leave,
                                  Callback callback) = 0;
    /// The gem-shortage guide, naming the gems still missing (none when 0); the callback hears the
    /// answer once yes has opened the shop.
    virtual void OfferGemsFor(int missing, NoLeadsTo otherwise, Callback callback) = 0;
    /// Yes spends a dress ticket, no pays the price. The name may be empty.
    virtual void OpenDressBuyPopup(const std::string& dressName, int price, Callback callback) = 0;
    virtual void OpenShopPopup(Enums::ShopTap tab) = 0;
    virtual void CloseTitleProloguePopup() = 0;
};

}  // namespace quillmere::core
