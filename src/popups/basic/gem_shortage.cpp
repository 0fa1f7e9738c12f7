#include "popups/basic/gem_shortage.h"

#include <algorithm>
#include <any>

#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"

namespace quillmere::popups {

int MissingGems(int price) {
    return std::max(0, price - session::CacheDataManager::Instance().inventory.gem.Get());
}

void OfferGemsFor(int price) {
    BasePopupManager::Instance().OpenBasicMesPopupWithGems(
        MissingGems(price), Enums::ButtonType::two,
        [](core::PopupRespond respond, const std::any&) {
            if (respond == core::PopupRespond::YES) {
                BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::PACKAGE);
            } else {
                BasePopupManager::Instance().OpenOfferwallPopup();
            }
        });
}

}  // namespace quillmere::popups
