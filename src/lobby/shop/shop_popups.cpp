// The shared popups' entries for the shop and its offers.

#include "engine/base/log.h"
#include "lobby/shell/scene_main.h"
#include "lobby/shop/in_app_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/shop_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"

namespace quillmere::popups {

using namespace engine;
using lobby::InAppManager;
using session::CacheDataManager;
using ui::TextTranslator;

namespace {

/// Tells the player when a product that the catalogue knows can no longer be had.
bool CheckOffer(std::int64_t seq_product) {
    const auto product = InAppManager::Instance().GetProductData(seq_product);
    if (!product) return false;
    const CacheDataManager& store = CacheDataManager::Instance();
    if (product->limit_value > 0 && store.Shop().GetShopData(seq_product) >= product->limit_value) {
        InAppManager::Instance().ResultPopup(TextTranslator::Translate("{Text_mes_11}"));
        return false;
    }
    if (store.IsBetweenTimeStamp(product->start_date, product->end_date)) return true;
    ui::Toast("{Text_mes_12}");
    return false;
}

}  // namespace

void BasePopupManager::OpenShopPopup(Enums::ShopTap, CALLBACK callback) {
    if (const auto lobby = lobby::SceneMain::Find()) return lobby->OpenShop();
    NotBuilt("PreShop");
    AnswerClose(std::move(callback));
}

void BasePopupManager::OpenSubscribePackagePopup(Enums::SubscribeShopType type,
                                                 CallBackManager::CallBackAction closeCallback) {
    if (CacheDataManager::Instance().Shop().GetSubscribePackage(type).empty()) return;
    NotBuilt("PopSubscribePackage");
    Later(std::move(closeCallback));
}

void BasePopupManager::OpenPackageOne(std::int64_t seq_product, bool, CALLBACK callback) {
    if (CheckOffer(seq_product)) NotBuilt("PopPackageOne");
    // Also without an offer, since a story may be waiting for the answer.
    AnswerClose(std::move(callback));
}

bool BasePopupManager::TitlePackageCheck() const {
    if (!CacheDataManager::Instance().currentTitleData()) return false;
    const int seqTitle = CacheDataManager::Instance().seqTitle;
    return !InAppManager::Instance().GetProductPackageList(seqTitle, true).empty();
}

void BasePopupManager::TitlePackagePopup(Ref<Object>, bool) {
    if (TitlePackageCheck()) NotBuilt("Popup_TitlePackage");
}

}  // namespace quillmere::popups
