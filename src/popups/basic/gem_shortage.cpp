/*
 * Works out how many gems a price lacks, and routes the answer of the shortage guide to the shop,
 * the offerwall or neither.
 */
#include "popups/basic/gem_shortage.h"

#include <algorithm>
#include <any>

#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"

namespace quillmere::popups {

int MissingGems(int price) {
    // A price of 30 with 12 gems gives 18; with 40 gems the difference is -10 and the result 0.
    return std::max(0, price - session::CacheDataManager::Instance().inventory.gem.Get());
}

void OfferGemsFor(int missing, core::NoLeadsTo otherwise, core::PopupManager::CALLBACK answered) {
    BasePopupManager::Instance().OpenBasicMesPopupWithGems(
        missing, Enums::ButtonType::two,
        [otherwise, answered = std::move(answered)](core::PopupRespond respond,
                                                    const std::any& data) {
            auto& popups = BasePopupManager::Instance();
            if (respond == core::PopupRespond::YES) {
                popups.OpenShopPopup(Enums::ShopTap::PACKAGE);
            } else if (otherwise == core::NoLeadsTo::FreeGems) {
                popups.OpenOfferwallPopup();
            }
            // Runs last, after the shop or offerwall has been asked for, and is skipped when the
            // caller passed no callback.
            if (answered) answered(respond, data);
        });
}

}  // namespace quillmere::popups
