// The entries whose popups this client lacks. Each says so, and answers its caller a frame later as
// if the player had closed it. Whoever builds one of these popups moves its entry beside it.

#include "engine/base/log.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

void BasePopupManager::OpenOptionPopup() {
    NotBuilt("PopupOption");
}

void BasePopupManager::OpenGiftCheckPopup(CALLBACK callback) {
    NotBuilt("Popup_GiftCheck");
    AnswerClose(std::move(callback));
}

void BasePopupManager::OpenGiftPopup(CALLBACK callback) {
    NotBuilt("PopGiftBox");
    AnswerClose(std::move(callback));
}

void BasePopupManager::OpenGiftIdenPopup(const records::GiftData&, CALLBACK callback) {
    NotBuilt("PopGiftBoxIden");
    AnswerClose(std::move(callback));
}

void BasePopupManager::MissionEventPopup(Ref<Object>) {
    NotBuilt("Popup_Mission");
}

void BasePopupManager::OpenOfferwallPopup(Ref<Object>, CALLBACK) {
    MissionEventPopup();
}

void BasePopupManager::OpenConnectionEventPopup(CallBackManager::CallBackAction closeCallback) {
    NotBuilt("PopConnectionEvent");
    Later(std::move(closeCallback));
}

void BasePopupManager::OpenAttentVideoPopup(std::string_view, CALLBACK callback) {
    NotBuilt("PopAttendVideo");
    AnswerClose(std::move(callback));
}

void BasePopupManager::OpenRouletteVideoPopup(CALLBACK callback) {
    NotBuilt("Popup_RouletteVideo");
    AnswerClose(std::move(callback));
}

void BasePopupManager::OpenStoreReviewPopup(DateTime, CALLBACK callback) {
    NotBuilt("PopupStoreReview");
    AnswerClose(std::move(callback));
}

}  // namespace quillmere::popups
