#include "engine/base/log.h"
#include "lobby/shell/scene_main.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"

namespace quillmere::popups {

using namespace engine;

void BasePopupManager::Later(CallBackManager::CallBackAction action) {
    if (!action) return;
    StartAsync([action = std::move(action)]() -> Task<> {
        co_await NextFrame();
        action();
    });
}

void BasePopupManager::Decline(std::string_view popupName, CALLBACK callback) {
    NotBuilt(popupName);
    if (callback) Later([callback] { callback(PopupRespond::CLOSE, {}); });
}

void BasePopupManager::OpenShopPopup(Enums::ShopTap, CALLBACK callback) {
    if (const auto lobby = lobby::SceneMain::Find()) return lobby->OpenShop();
    Decline("PreShop", std::move(callback));
}

void BasePopupManager::OpenOptionPopup() {
    NotBuilt("PopupOption");
}

void BasePopupManager::OpenGiftPopup(CALLBACK callback) {
    Decline("PopGiftBox", std::move(callback));
}

void BasePopupManager::MissionEventPopup() {
    NotBuilt("Popup_Mission");
}

void BasePopupManager::OpenConnectionEventPopup(CallBackManager::CallBackAction closeCallback) {
    NotBuilt("PopConnectionEvent");
    Later(std::move(closeCallback));
}

void BasePopupManager::OpenSubscribePackagePopup(Enums::SubscribeShopType type,
                                                 CallBackManager::CallBackAction closeCallback) {
    if (session::CacheDataManager::Instance().GetSubscribePackage(type).empty()) return;
    NotBuilt("PopSubscribePackage");
    Later(std::move(closeCallback));
}

void BasePopupManager::OpenPackageOne(std::int64_t, bool, CALLBACK callback) {
    Decline("PopPackageOne", std::move(callback));
}

void BasePopupManager::OpenPreminumPackage(CallBackManager::CallBackBool callBack) {
    NotBuilt("PopPreminumPackage");
    if (callBack) Later([callBack] { callBack(false); });
}

void BasePopupManager::TitlePackagePopup(Ref<Object>, bool) {
    NotBuilt("Popup_TitlePackage");
}

void BasePopupManager::OpenDressBuyPopup(std::string_view, int, CALLBACK callback) {
    Decline("PopDressBuy", std::move(callback));
}

void BasePopupManager::OpenStoreReviewPopup(DateTime, CALLBACK callback) {
    Decline("PopupStoreReview", std::move(callback));
}

}  // namespace quillmere::popups
