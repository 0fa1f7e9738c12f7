#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Toggle;
}
namespace quillmere::popups {
class MainPopup;
}
namespace quillmere::records {
struct AttendanceGroupData;
}

namespace quillmere::lobby {

class MenubarSnap;

/// The frame around the lobby's pages: its tabs and red dots, the back key, and what happens when
/// the player arrives.
class SceneMain final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneMain>& s);
    /// None outside the lobby.
    static engine::Ref<SceneMain> Find();

    void OpenMain();
    void OpenShop();
    void OpenEvent();
    /// Opens the stash on its recently read titles.
    void OpenStash();
    void OnClick(engine::Ref<engine::Object> button);

    void MainStart(float notiDelay, float bgmDelay, bool slideOut);
    engine::Task<> NoticePopupCheck(float delay);
    /// With `pop` the attendance popup opens even when today's reward is taken.
    void AttendCheck(bool pop);
    void ShowAttendance(std::shared_ptr<records::AttendanceGroupData> board, bool pop);
    void RedotShopTap();

    engine::Ref<popups::MainPopup> mMainPopup;

private:
    /// The places in `mRedotIcon`.
    enum Redot { kRoulette, kAttendance, kConnection, kEventTab, kShopTab };

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    void StartFirstVisit();
    void StartTitle(int seqTitle);
    void ShowMainTabs();
    engine::Task<> PlayMusic(float delay);
    void SetEventRedot(Redot redot, bool on);
    void RefreshConnectionRedot();
    void CheckDayChange(bool clearConnectionEvents);
    void OnBackKey();

    engine::Ref<MenubarSnap> mMenubarSnap;
    engine::Ref<engine::Toggle> mToggleMain;
    engine::Ref<engine::Toggle> mToggleShop;
    engine::Ref<engine::Toggle> mToggleEvent;
    engine::Ref<engine::Toggle> mToggleStash;
    engine::Ref<engine::Toggle> mToggleRecontry;
    std::vector<engine::Ref<engine::Object>> mRedotIcon;
    /// Takes all taps until the start-up popups begin.
    engine::Ref<engine::Object> mClickLock;
    std::vector<engine::Ref<engine::Object>> mMissionEventBanner;
    std::vector<engine::Ref<engine::Object>> mMainTap;

    engine::CompositeDisposables _inventoryDisposable;
    engine::Subscription IDisposableTime;
    /// The service date last seen, as "yyyyMMdd".
    std::string mSaveDate;
};

}  // namespace quillmere::lobby
