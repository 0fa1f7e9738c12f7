/*
 * Connects the buttons to the title whose id the session cache holds, and reads that id afresh at
 * each press. Both toggles are filled in on creation and later corrected without notifying, so
 * that setting them from code does not count as a press and send another request. Switching either
 * toggle on is first undone on screen, and the value handed to the callback then decides what it
 * shows.
 */
#include "titlehome/title_functions.h"

#include "engine/base/log.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "lobby/lobby_helpers.h"
#include "popups/base_popup_manager.h"
#include "popups/push/push_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::titlehome {

namespace {

int CurrentTitleId() {
    return session::CacheDataManager::Instance().seqTitle;
}

}  // namespace

QM_COMPONENT(TitleFunctions);

void TitleFunctions::Describe(engine::Schema<TitleFunctions>& s) {
    QM_FIELD(mToggleFavorite);
    QM_FIELD(mToggleNotification);
    QM_METHOD(OnToggleFavorite);
    QM_METHOD(OnToggleNotification);
    QM_METHOD(OnShare);
    QM_METHOD(OnAdvertise);
}

void TitleFunctions::OnCreate() {
    const auto title = session::CacheDataManager::Instance().currentTitleData();
    // Without title data, or with a publish day of "comp", the bell is hidden altogether.
    mToggleNotification->SetActive(title && title->publish_day != "comp");
    mToggleFavorite->SetIsOnWithoutNotify(lobby::GetFavorite(CurrentTitleId()));
    mToggleNotification->SetIsOnWithoutNotify(
        popups::PushManager::Instance().GetStoryPush(CurrentTitleId()));
}

void TitleFunctions::OnToggleFavorite(bool isOn) {
    // The heart follows the server's answer, so that it stays true when the request fails.
    mToggleFavorite->SetIsOnWithoutNotify(!isOn);
    lobby::SetFavorite(CurrentTitleId(), isOn, Guard([this](bool isFavorite) {
                           mToggleFavorite->SetIsOnWithoutNotify(isFavorite);
                       }));
}

void TitleFunctions::OnToggleNotification(bool isOn) {
    auto& push = popups::PushManager::Instance();
    // Switching off waits for no answer: the toggle stays as the press left it.
    if (!isOn) return push.SetPushCancle(CurrentTitleId());
    // The bell rings only once the notification is really scheduled.
    mToggleNotification->SetIsOnWithoutNotify(false);
    push.SetStoryPush(CurrentTitleId(),
                      Guard([this](bool on) { mToggleNotification->SetIsOnWithoutNotify(on); }),
                      true);
}

void TitleFunctions::OnShare() {
    lobby::AppShare(CurrentTitleId());
}

void TitleFunctions::OnAdvertise() {
    popups::BasePopupManager::Instance().MissionEventPopup();
}

}  // namespace quillmere::titlehome
