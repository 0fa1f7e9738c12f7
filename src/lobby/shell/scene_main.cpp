/*
 * Runs the lobby's shell: its start, its red dots, its tabs and its back key. OnStart takes one of
 * two ways, a normal start or a first visit that may lead straight into a recommended title, and
 * the normal start goes on to a timed chain of notices and music. Red dots are set from server
 * answers, popup replies and a timer, with the event tab's dot derived from three others. Button
 * clicks arrive in a single method that tells them apart by object name.
 */
#include "lobby/shell/scene_main.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/prefs/prefs.h"
#include "core/scene/bc_scene.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/canvas/input.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "lobby/shell/side_menu.h"
#include "lobby/title/title_start_manager.h"
#include "net/insist.h"
#include "net/network_manager.h"
#include "net/owner.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/main_popup.h"
#include "popups/notices/notice_manager.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "session/event_state.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::lobby {

using namespace engine;
using core::PopupRespond;
using core::Prefs;
using net::NetworkManager;
using platform::QUIBManager;
using popups::BasePopupManager;
using session::Store;

namespace {

/// The `click_event` of a recommendation that starts its title without asking.
constexpr int kStartsTitle = 2;
/// The `AUTO_POPUP_OPTION` that overrules the player's setting.
constexpr int kAlwaysPopUp = 2;
constexpr float kPopupGap = 0.1f;

void OpenCurtain() {
    core::UIControlManager::Instance().AniSlideInOut(false);
}

std::optional<int> TitleToStartAtOnce() {
    auto recommendations = Store().titleRecommendData;
    // Sorts a copy, so the store keeps its order; entries with equal display_order stay as the
    // server sent them.
    std::ranges::stable_sort(recommendations, {}, &records::TitleRecommendData::display_order);
    for (const auto& entry : recommendations) {
        if (!entry->IsAuto() || entry->click_event != kStartsTitle) continue;
        const auto title = Store().GetTitleData(entry->seq_title);
        // A title already begun is passed over, and the search goes on to the next recommendation.
        if (title && title->playMaxChapter == 0) return entry->seq_title;
    }
    return std::nullopt;
}

}  // namespace

QM_COMPONENT(SceneMain);

void SceneMain::Describe(Schema<SceneMain>& s) {
    QM_FIELD(mMainPopup);
    QM_FIELD(mMenubarSnap);
    QM_FIELD(mToggleMain);
    QM_FIELD(mToggleShop);
    QM_FIELD(mToggleEvent);
    QM_FIELD(mToggleStash);
    QM_FIELD(mToggleRecontry);
    QM_FIELD(mRedotIcon);
    QM_FIELD(mClickLock);
    QM_FIELD(mMissionEventBanner);
    QM_FIELD(mMainTap);
    QM_METHOD(OnClick);
    QM_METHOD(OpenMain);
}

// Null while the scene object is not there, so callers have to check.
Ref<SceneMain> SceneMain::Find() {
    const Ref<Object> scene = FindObject("Scene_Main");
    return scene ? scene->GetComponent<SceneMain>() : nullptr;
}

void SceneMain::OnCreate() {
    Store().LeaveTitle();
    mSaveDate = Prefs::GetString(Prefs::TODAY_DATE);
    // The saved date must be read before this, or every start would look like a new day.
    CheckDayChange(false);
    // Asked again each time the player has closed a refusal, so that the lobby never stays with a
    // wallet that the server has not told.
    StartTask([]() -> Task<> {
        co_await net::Insist([] { return NetworkManager::Instance().UserWealthData(); });
    });
}

void SceneMain::OnEnable() {
    // Puts time back to normal speed, whatever the scale was before the lobby was shown.
    World::Current().SetTimeScale(1);
    _inventoryDisposable = Store().inventory.SubscribeStatus(
        *this, {.roulette = [this](int seconds) { SetEventRedot(kRoulette, seconds <= 0); }});
    NetworkManager::Instance().RefreshMissionEvent(Guard([this](const net::Result<>&) {
        const bool running = Store().Events().IsActiveMissionEventManagement();
        for (const auto& banner : mMissionEventBanner) banner->SetActive(running);
    }));
}

void SceneMain::OnDisable() {
    _inventoryDisposable.Dispose();
    IDisposableTime.Dispose();
}

void SceneMain::OnStart() {
    Store().ResetDataMemory();
    if (Prefs::GetBool(Prefs::TITLE_RECOMMEND)) {
        // Notices begin after 0.8 seconds and music after 0.2, with the curtain opened at once.
        MainStart(0.8f, 0.2f, true);
    } else {
        StartFirstVisit();
    }
    IDisposableTime = Store().timer.Subscribe(*this, [this](double) {
        CheckDayChange(true);
        // The windows open and close with the clock while the lobby stands.
        if (mRedotIcon.at(kConnection)->IsActiveSelf() != Store().Events().IsRewardConnect())
            RefreshConnectionRedot();
    });
    RedotShopTap();
    ShowMainTabs();
    QUIBManager::shared().UserCheckBlack();
    QUIBManager::shared().checkMaintenance({});
}

void SceneMain::StartFirstVisit() {
    // A title to start takes over completely: neither the curtain nor the recommendation popup is
    // opened here.
    if (const auto seqTitle = TitleToStartAtOnce()) return StartTitle(*seqTitle);

    OpenCurtain();
    BasePopupManager::Instance().RecommendTitlePopup(Guard([this] {
        Store().SetQuibLog("cu_skip_main");
        // The curtain is already open by now, so it is not asked to open a second time.
        MainStart(0.5f, 1.5f, false);
    }));
}

void SceneMain::StartTitle(int seqTitle) {
    const auto onEntered = Guard([this](bool started) {
        // If the title could not be started, the player gets the normal lobby, curtain included.
        if (!started) return MainStart(0.5f, 1.5f, true);
        StartTask([]() -> Task<> {
            co_await Seconds(0.2);
            OpenCurtain();
        });
    });
    // The flag is written for either answer and before the guarded part, so the next visit starts
    // the normal way even after a failure.
    const auto onAnswer = [onEntered](bool started) {
        Prefs::SetBool(Prefs::TITLE_RECOMMEND, true);
        onEntered(started);
    };
    TitleStartManager::Instance().PlayInfoData(seqTitle, true, Enums::MoveType::Story, onAnswer,
                                               true);
}

void SceneMain::ShowMainTabs() {
    const auto frame = Store().mainGroupData;
    for (int i = 0; i < std::ssize(mMainTap); ++i) {
        // A tab shows only if the server's entry at the same place carries its number, counted
        // from 1: the third tab needs 3 in entry 2. Without a frame, all the tabs are hidden.
        mMainTap[i]->SetActive(frame && i < std::ssize(frame->mainTabInfo) &&
                               frame->mainTabInfo[i]->main_tab_group == i + 1);
    }
}

void SceneMain::MainStart(float notiDelay, float bgmDelay, bool slideOut) {
    if (!Prefs::GetBool(Prefs::MAIN_START)) Prefs::SetBool(Prefs::MAIN_START, true);
    if (slideOut) OpenCurtain();
    // The two run side by side, so the music does not wait for the notices.
    StartTask(NoticePopupCheck(notiDelay));
    StartTask(PlayMusic(bgmDelay));
}

Task<> SceneMain::NoticePopupCheck(float delay) {
    co_await Seconds(delay);
    // Until this point the lock object is left as it was, so clicks are released only when the
    // notices begin.
    mClickLock->SetActive(false);
    QUIBManager::shared().promotionShowBanner();
    AttendCheck(false);

    // What follows is asked for the lobby, over which the popups above may stand by then: their
    // closing does not take the lobby's answers with them.
    co_await Seconds(kPopupGap);
    net::AskFrom(*this, [this] {
        NetworkManager::Instance().ConnectEventSchedule(
            Guard([this](const net::Result<>&) { RefreshConnectionRedot(); }));
    });

    co_await Seconds(kPopupGap);
    BasePopupManager::Instance().OpenSubscribePackagePopup(Enums::SubscribeShopType::Recieve, {});

    co_await Seconds(kPopupGap);
    net::AskFrom(*this, [] { popups::NoticeManager::Instance().NoticePopupCheck(); });
}

Task<> SceneMain::PlayMusic(float delay) {
    co_await Seconds(delay);
    core::AudioManager::LocalAudioPlayMusic("sound_bgm_platform_summer");
}

// With pop set, as from the attendance button, the board opens even if today's reward is taken;
// without it, the board opens only when it has something to offer.
void SceneMain::AttendCheck(bool pop) {
    using Answer = net::Result<records::Ptr<records::AttendanceGroupData>>;
    NetworkManager::Instance().AttendanceData(Guard([this, pop](const Answer& answer) {
        // A failed request changes neither the dot nor the popups.
        if (!answer) return;
        const auto& attendance = answer.value->userAttendance_info;
        // ShowAttendance reads the user's part without a check of its own, so this test has to
        // come first.
        if (attendance && attendance->reward_day >= 0) ShowAttendance(answer.value, pop);
    }));
}

void SceneMain::ShowAttendance(records::Ptr<records::AttendanceGroupData> board, bool pop) {
    const records::AteendanceUserInfo& attendance = *board->userAttendance_info;
    // Only today's claim counts: a clock set back before it leaves the cell to tap, and the server
    // then says what is wrong.
    const bool rewarded =
        attendance.attend_date != DateTime::MinValue() &&
        UGUIUtil::CountryFromDateTime(attendance.attend_date).Date() == Store().serverTime().Date();
    // Until the player has chosen, the default depends on the region: on outside the global
    // service, off within it. The server's option can turn it on but not off.
    const bool opensByItself = Prefs::GetBool(Prefs::AUTO_POP_PUSH, !Store().isGlobal()) ||
                               Store().AUTO_POPUP_OPTION == kAlwaysPopUp;
    // Set before the early return, so the dot is right even when the board stays closed.
    SetEventRedot(kAttendance, !rewarded);
    if (!pop && (rewarded || !opensByItself)) return;

    mMainPopup->OpenAttendPopup(std::move(board), rewarded,
                                Guard([this](PopupRespond respond, const std::any&) {
                                    // Only a YES puts the dot out; closing the board any other way
                                    // leaves it lit.
                                    if (respond == PopupRespond::YES)
                                        SetEventRedot(kAttendance, false);
                                }));
}

// The shop's dot stands apart from the event dots and is set directly; it is lit while the store
// holds a package of this kind.
void SceneMain::RedotShopTap() {
    StartTask([this]() -> Task<> {
        co_await Seconds(0.3);
        const auto waiting = Store().Shop().GetSubscribePackage(Enums::SubscribeShopType::Recieve);
        mRedotIcon.at(kShopTab)->SetActive(!waiting.empty());
    });
}

void SceneMain::SetEventRedot(Redot redot, bool on) {
    // The single dot is set first, because the tab's dot is worked out from what is active now.
    // With roulette off and attendance on, the tab stays lit; it goes dark when all three are off.
    mRedotIcon.at(redot)->SetActive(on);
    const auto isOn = [this](Redot each) { return mRedotIcon.at(each)->IsActiveSelf(); };
    mRedotIcon.at(kEventTab)->SetActive(isOn(kRoulette) || isOn(kAttendance) || isOn(kConnection));
}

void SceneMain::RefreshConnectionRedot() {
    SetEventRedot(kConnection, Store().Events().IsRewardConnect());
}

// Compares server days, not the device's, and returns at once on the same day, so it is cheap to
// call on every tick. A new day is saved both in the field and in the preferences, which also
// forget the popup choice kept for the day.
void SceneMain::CheckDayChange(bool clearConnectionEvents) {
    const std::string today = Store().serverTime().ToString("yyyyMMdd");
    if (today == mSaveDate) return;
    mSaveDate = today;
    Prefs::SetString(Prefs::TODAY_DATE, today);
    Prefs::DeleteKey(Prefs::TODAY_POPUP);
    if (clearConnectionEvents) Store().Events().connectEventCompleteId.clear();
}

void SceneMain::OpenMain() {
    mToggleMain->SetIsOn(true);
}

void SceneMain::OpenShop() {
    mToggleShop->SetIsOn(true);
}

void SceneMain::OpenEvent() {
    mToggleEvent->SetIsOn(true);
}

// Switches on two toggles, the stash's own and then the one for recently played titles; the
// recently played group comes here for its details.
void SceneMain::OpenStash() {
    mToggleStash->SetIsOn(true);
    mToggleRecontry->SetIsOn(true);
}

// The names must match those of the scene's objects: a renamed button does nothing, as does any
// name not listed.
void SceneMain::OnClick(Ref<Object> button) {
    const std::string& name = button->Name();
    if (name == "btnMenu") {
        mMenubarSnap->MenuOpen();
    } else if (name == "btn_Attend") {
        AttendCheck(true);
    } else if (name == "btn_Roulette") {
        mMainPopup->OpenRoulettePopup();
    } else if (name == "btn_video" || name == "MissionEvent" || name == "btn_event") {
        BasePopupManager::Instance().MissionEventPopup();
    } else if (name == "btn_Connect") {
        BasePopupManager::Instance().OpenConnectionEventPopup(
            Guard([this] { RefreshConnectionRedot(); }));
    }
}

// A press lasts one frame, which may hold no fixed step or several: so it is read here.
void SceneMain::OnUpdate() {
    if (!Input::Current().BackPressed()) return;
    const auto& stack = core::BCSceneManager::Instance();
    // A press during a scene change or under the back lock is dropped, not kept for later.
    if (!stack.mBackLock && !stack.IsChanging()) OnBackKey();
}

// Each press undoes one thing, the topmost first: an open layer, then the side menu, then a tab
// other than the main one. Only when none is left does it ask whether to quit.
void SceneMain::OnBackKey() {
    const auto scene = GetComponent<core::BCScene>();
    if (scene->GetLayerCount() > 0) return scene->BackPressed();
    if (mMenubarSnap->activeSelf()) return mMenubarSnap->MenuClose();
    if (!mToggleMain->IsOn()) return OpenMain();

    BasePopupManager::Instance().OpenBasicMesPopup(
        ui::TextTranslator::Translate("{application_quit_description}"), Enums::ButtonType::two,
        [](PopupRespond respond, const std::any&) {
            if (respond == PopupRespond::YES) World::Current().RequestQuit();
        });
}

}  // namespace quillmere::lobby
