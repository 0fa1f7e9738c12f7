/*
 * Runs the testers' cheat panel: stored switches, chapter jumps, factor and illustration edits,
 * gem changes and account deletion. At start the stored switches are applied; ResetSettingPage
 * then fits the page to the scene on top and fills its lists. Story and account cheats go to the
 * server first, and the local state, lists or scene change only in the callback of a successful
 * answer. Chapter cheats finish through ReloadTitle, which enters the title again in the way the
 * current scene needs. The small companions label mission rows, show dates, hold a log entry and
 * pass the user's number to the panel after login.
 */
#include "qa/qa_admin.h"

#include <fmt/format.h>

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "core/scene/bc_scene_manager.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/base/date_time.h"
#include "engine/base/numbers.h"
#include "engine/base/settings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/io/bundle_cache.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "net/stage.h"
#include "net/www_helper.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/base_data.h"
#include "session/event_state.h"
#include "story/action/data_game_storage.h"
#include "story/action/game_admin.h"
#include "story/classic/scene_story.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "ui/widgets/ugui_drop_down_list.h"

namespace quillmere::qa {

using namespace engine;
using core::SecurityPlayerPrefs;
using session::CacheDataManager;

QM_COMPONENT(QaAdmin);
QM_COMPONENT(QaMissionRow);
QM_COMPONENT(QADate);
QM_COMPONENT(LogMsg);
QM_COMPONENT(DebugController);

namespace {

// Preference keys shared by the switch handlers and OnStart. Changing a string orphans the value a
// tester has stored, and the switch falls back to its default.
constexpr char kTimeScaleSlider[] = "QA_TimeScaleSlider";
constexpr char kLineInfo[] = "QA_LineInfo";
constexpr char kConnectInfo[] = "QA_ConnectInfo";
constexpr char kStorySkip[] = "QA_USE_SKIPCHEAT";
constexpr char kQaBtn[] = "QA_QaBtn";
constexpr char kDebugTool[] = "QA_DebugTool";
constexpr char kTimeScale[] = "QA_TimeScale";
constexpr char kVideo[] = "QA_Video";

// The speed applied while the time-scale switch is on; off applies 1.
constexpr float kCheatTimeScale = 16;
constexpr int kGemGrant = 10'000;

/// Keeps a switch's value and applies it.
void Store(const char* key, bool on) {
    // Only the preference is written here; a handler that also changes the scene does so itself.
    SecurityPlayerPrefs::SetBool(key, on);
}

std::string_view TopScene() {
    // The string backs the returned view, so the view holds only until the next call on the same
    // thread. Copy it to keep a name across another call.
    static thread_local std::string name;
    name = core::BCSceneManager::Instance().GetSceneName();
    return name;
}

}  // namespace

void QaAdmin::Describe(Schema<QaAdmin>& s) {
    QM_FIELD(mQaPopup);
    QM_FIELD(mQaBtn);
    QM_FIELD(mTitle);
    QM_FIELD(mConnectInfo);
    QM_FIELD(mLineInfo);
    QM_FIELD(mFactorInfo);
    QM_FIELD(mChapterEnd);
    QM_FIELD(mFactorObj);
    QM_FIELD(mIllustObj);
    QM_FIELD(mChapterJumpBtn);
    QM_FIELD(mChapterField);
    QM_FIELD(mFactorField);
    QM_FIELD(mFactorDropDown);
    QM_FIELD(mIllustDropDown);
    QM_FIELD(mToggleTimeSlider);
    QM_FIELD(mToggleLineInfo);
    QM_FIELD(mToggleConnectInfo);
    QM_FIELD(mToggleStorySKip);
    QM_FIELD(mToggleQaBtn);
    QM_FIELD(mToggleTimeScale);
    QM_FIELD(mToggleVideo);
    QM_FIELD(mDebugToolQaBtn);
    QM_FIELD(missionObjParent);
    QM_FIELD(qaMissionObj);
    QM_FIELD(mDebugConsole);
    QM_METHOD(ToggleTimeScaleSlider);
    QM_METHOD(ToggleLineInfo);
    QM_METHOD(ToggleConnectInfo);
    QM_METHOD(ToggleStorySkip);
    QM_METHOD(ToggleQaBtn);
    QM_METHOD(ToggleQA_DebugTool);
    QM_METHOD(ToggleTimeScale);
    QM_METHOD(ToggleVideoOnOff);
    QM_METHOD(ResetSettingPage);
    QM_METHOD(ChapterJump);
    QM_METHOD(ChapterEnd);
    QM_METHOD(ChangeFactor);
    QM_METHOD(GetIllust);
    QM_METHOD(GetGem);
    QM_METHOD(DeleteAllGem);
    QM_METHOD(GemControl);
    QM_METHOD(DeleteData);
    QM_METHOD(GetCommonStoryTicket);
    QM_METHOD(GetCommonDressTicket);
    QM_METHOD(GetRouletteTicket);
    QM_METHOD(GetTitleStoryTicket);
    QM_METHOD(GetTitleDressTicket);
}

// Answers from the stored preference, not from the toggle, so it works without a panel instance
// and is false when nothing was stored.
bool QaAdmin::mControlGameSpeed() {
    return SecurityPlayerPrefs::GetBool(kTimeScale, false);
}

// ---- Start

void QaAdmin::OnStart() {
    if (mQaPopup) mQaPopup->SetActive(false);
    // Each switch shows its stored value, and its handler applies it.
    const struct {
        Ref<Toggle>& toggle;
        const char* key;
        // Used when nothing is stored yet: the time scale and video switches start off, the other
        // six on.
        bool fallback;
        void (QaAdmin::*apply)(bool);
    } switches[] = {
        {mToggleTimeSlider, kTimeScaleSlider, true, &QaAdmin::ToggleTimeScaleSlider},
        {mToggleLineInfo, kLineInfo, true, &QaAdmin::ToggleLineInfo},
        {mToggleConnectInfo, kConnectInfo, true, &QaAdmin::ToggleConnectInfo},
        {mToggleStorySKip, kStorySkip, true, &QaAdmin::ToggleStorySkip},
        {mToggleQaBtn, kQaBtn, true, &QaAdmin::ToggleQaBtn},
        {mDebugToolQaBtn, kDebugTool, true, &QaAdmin::ToggleQA_DebugTool},
        {mToggleTimeScale, kTimeScale, false, &QaAdmin::ToggleTimeScale},
        {mToggleVideo, kVideo, false, &QaAdmin::ToggleVideoOnOff},
    };
    for (const auto& entry : switches) {
        const bool on = SecurityPlayerPrefs::GetBool(entry.key, entry.fallback);
        // Set without notice so that the toggle doesn't run its handler as well. The handler is
        // called directly on the next line, which applies the value even when the toggle isn't
        // set, and also stores a default that was only a fallback.
        if (entry.toggle) entry.toggle->SetIsOnWithoutNotify(on);
        (this->*entry.apply)(on);
    }
    // A change of scene puts the game back to normal speed; the switch holds again the next time
    // the panel starts.
    if (mConnectInfo) {
        mConnectInfo->SetText(CacheDataManager::Instance().isGlobal() ? "LIVE_SERVER_GLOBAL"
                                                                      : "LIVE_SERVER");
    }
}

// ---- Switches

void QaAdmin::ToggleTimeScaleSlider(bool on) {
    // Only the preference changes here; nothing on this panel is shown or hidden. The story skip
    // and video switches work the same way.
    Store(kTimeScaleSlider, on);
}

void QaAdmin::ToggleLineInfo(bool on) {
    // Hides the object that carries the text, not the text itself, so SetLineInfo can go on
    // writing while the line is hidden.
    if (mLineInfo) mLineInfo->GetObject().SetActive(on);
    Store(kLineInfo, on);
}

void QaAdmin::ToggleConnectInfo(bool on) {
    if (mConnectInfo) mConnectInfo->GetObject().SetActive(on);
    Store(kConnectInfo, on);
}

void QaAdmin::ToggleStorySkip(bool on) {
    Store(kStorySkip, on);
}

void QaAdmin::ToggleQaBtn(bool on) {
    // Invisible but still pressable when off: its name goes with its colour.
    if (mQaBtn) {
        if (const auto image = mQaBtn->GetComponent<Image>()) {
            // The object stays active and only the image's alpha drops to 0. Deactivating it would
            // take the press away too, so its children are switched separately below.
            image->SetColor(on ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0});
        }
        for (int i = 0; i < mQaBtn->GetObject().ChildCount(); ++i) {
            mQaBtn->GetObject().Child(i)->SetActive(on);
        }
    }
    Store(kQaBtn, on);
}

void QaAdmin::ToggleQA_DebugTool(bool on) {
    Store(kDebugTool, on);
    if (mDebugConsole) mDebugConsole->SetActive(on);
}

void QaAdmin::ToggleTimeScale(bool on) {
    // Turning the switch off sets the speed to 1 explicitly, so OnStart also sets normal speed
    // when the stored value is off.
    core::TimeScaleManager::Instance().CheatTimeScale(on ? kCheatTimeScale : 1);
    Store(kTimeScale, on);
}

void QaAdmin::ToggleVideoOnOff(bool on) {
    Store(kVideo, on);
}

void QaAdmin::SetLineInfo(std::string_view msg) {
    if (mLineInfo) mLineInfo->SetText(msg);
}

void QaAdmin::ShowUser(std::int64_t userSeq) {
    if (mTitle) mTitle->SetText(fmt::format("치트({})", userSeq));
}

// ---- The page

bool QaAdmin::InStory(std::string_view scene) {
    // Two scenes count as story, and ReloadTitle still tells them apart because each has its own
    // state to clear.
    return scene == "Scene_Story" || scene == "Scene_Game";
}

bool QaAdmin::AtHome(std::string_view scene) {
    return scene == "Scene_DressRoom";
}

// Fits the page to the scene on top. Ending a chapter is offered only in a story, factors and
// illustrations in a story or the dress room. It also turns the jump button back on after a failed
// jump, so it is the way to try again.
void QaAdmin::ResetSettingPage() {
    const std::string_view scene = TopScene();
    const bool story = InStory(scene);
    const bool titled = story || AtHome(scene);
    if (mChapterJumpBtn) mChapterJumpBtn->SetInteractable(true);
    if (mChapterField) mChapterField->SetText("");
    if (mChapterEnd) mChapterEnd->SetActive(story);
    if (mFactorObj) mFactorObj->SetActive(titled);
    if (mIllustObj) mIllustObj->SetActive(titled);

    if (missionObjParent && qaMissionObj) {
        for (const auto& mission :
             CacheDataManager::Instance().Events().GetActiveAllMissionDataList()) {
            // One row per quest type: rows made earlier are kept, and two missions of the same
            // type share one. Without this test each reset would add the same rows again.
            if (dicMissionObj.contains(mission->quest_type)) continue;
            const Ref<QaMissionRow> row =
                qaMissionObj->Clone(missionObjParent)->GetComponent<QaMissionRow>();
            row->SetObject(mission->quest_type);
            // Shown only after its label is set; a clone starts with the active state of its
            // template, which may be hidden.
            row->GetObject().SetActive(true);
            dicMissionObj.emplace(mission->quest_type, row);
        }
    }
    // In other scenes the lists keep their earlier content, because their sections are hidden
    // there.
    if (titled) {
        RefreshFactorList();
        RefreshIllustList();
    }
}

// The names go into the drop-down in table order. ChangeFactor sends the position in that list as
// the factor's number, so sorting or filtering here would make it edit another factor.
void QaAdmin::RefreshFactorList() {
    std::string info;
    std::vector<ui::UGUIDropDownListItem> names;
    for (const auto& factor : tables::StoryFactorTableManager::Instance().storyFactorTableList()) {
        info += factor->ToString() + "\n";
        names.emplace_back(factor->name);
    }
    if (mFactorInfo) mFactorInfo->SetStyledText(info);
    if (mFactorDropDown) {
        mFactorDropDown->Items = std::move(names);
        mFactorDropDown->Initialize();
        // An empty list has no entry 0 to select.
        if (!mFactorDropDown->Items.empty()) mFactorDropDown->DefaultUI(0);
    }
}

void QaAdmin::RefreshIllustList() {
    if (!mIllustDropDown) return;
    std::vector<ui::UGUIDropDownListItem> ids;
    // Without user data the list is emptied rather than left with old ids.
    if (const auto& user = CacheDataManager::Instance().userData()) {
        for (const auto& illust : user->userIllustPopupInfoData) ids.emplace_back(illust->id);
    }
    mIllustDropDown->Items = std::move(ids);
    mIllustDropDown->Initialize();
    if (!mIllustDropDown->Items.empty()) mIllustDropDown->DefaultUI(0);
}

void QaAdmin::HidePage() {
    if (mQaPopup) mQaPopup->SetActive(false);
}

// ---- Chapters

void QaAdmin::ReloadTitle(bool resetClassicPosition) {
    // Enters the current title again so that the scene starts from the changed progress. In a
    // scene that is neither story nor dress room nothing is reloaded, and the callers still hide
    // the page.
    const std::string_view scene = TopScene();
    const int title = CacheDataManager::Instance().seqTitle;
    auto& entry = lobby::TitleStartManager::Instance();
    // The game scene's data in memory is dropped before the title is entered, so the old chapter's
    // data isn't carried over.
    if (scene == "Scene_Game") {
        action::GameAdmin::Instance().mGameData = {};
    }
    // After a jump the classic reader's saved place would take the player back to where they were.
    if (resetClassicPosition && scene == "Scene_Story")
        classic::Scene_Story::ResetCurrentStoryInfo();
    if (InStory(scene)) {
        entry.PlayInfoData(title, false, Enums::MoveType::None, {}, true);
    } else if (AtHome(scene)) {
        entry.PlayInfoData(title, true, Enums::MoveType::QA);
    }
}

void QaAdmin::ChapterJump() {
    if (!mChapterField) return;
    const auto chapter = TryParseInt(mChapterField->GetText());
    // Empty text, words, 0 and negative numbers are all refused here, with the field left as typed
    // and the button still on.
    if (!chapter || *chapter <= 0) return;
    mChapterField->SetText("");
    // Turned off before the request goes out, so a second press can't start another jump while the
    // first is pending.
    if (mChapterJumpBtn) mChapterJumpBtn->SetInteractable(false);
    net::NetworkStory::Instance().Timemachine(*chapter, Guard([this](const net::Result<>& result) {
        // A failed jump leaves the button off until the page is reset.
        if (!result) return;
        // The saved game is handled before the title is entered again; the order matters because
        // ReloadTitle starts the story anew.
        action::Data_GameStorage::SaveData(nullptr);
        ReloadTitle(true);
        HidePage();
        if (mChapterJumpBtn) mChapterJumpBtn->SetInteractable(true);
    }));
}

void QaAdmin::ChapterEnd() {
    net::NetworkStory::Instance().Chapter_End(Enums::ChapterEndType::CHAPTER_END, std::nullopt,
                                              Guard([this](const net::Result<>& result) {
                                                  if (!result) return;
                                                  action::Data_GameStorage::SaveData(nullptr);
                                                  // No jump took place, so the classic reader's saved
                                                  // place is kept, unlike in ChapterJump.
                                                  ReloadTitle(false);
                                                  HidePage();
                                              }));
}

// ---- Factors, illustrations and gems

void QaAdmin::ChangeFactor() {
    if (!mFactorField || !mFactorDropDown) return;
    const auto value = TryParseInt(mFactorField->GetText());
    // Cleared before the checks, so a refused entry is removed as well. Zero is a valid factor
    // value; negative numbers aren't.
    mFactorField->SetText("");
    const auto* selected = mFactorDropDown->SelectedItem();
    if (!value || *value < 0 || !selected) return;
    const auto& items = mFactorDropDown->Items;
    // Turns the selected item's address into its position, counted from 1: the third item has
    // offset 2 and gives 3. This works only while the selected pointer points into Items itself.
    const int index = int(selected - items.data()) + 1;
    const int factorValue = *value;
    net::NetworkStory::Instance().Edit_Factor(
        index, factorValue, Guard([this, index, factorValue](const net::Result<>& result) {
            if (!result) return;
            RefreshFactorList();
            Debug::LogFormat("Edit Factor : {0} Factor -> {1}", index, factorValue);
        }));
}

void QaAdmin::GetIllust() {
    if (!mIllustDropDown) return;
    const auto* selected = mIllustDropDown->SelectedItem();
    if (!selected) return;
    // The id is copied out because the answer comes later, and RefreshIllustList replaces the
    // items that the selected pointer refers to.
    const std::string id = selected->Caption();
    net::NetworkStory::Instance().Get_Illust(id, Guard([this, id](const net::Result<>& result) {
                                                 if (!result) return;
                                                 RefreshIllustList();
                                                 net::NetworkManager::Instance().UserPlayInfoData(
                                                     CacheDataManager::Instance().seqTitle, true);
                                                 Debug::Log("Get Illust : " + id);
                                             }));
}

void QaAdmin::GetGem() {
    GemControl(kGemGrant);
}

void QaAdmin::DeleteAllGem() {
    // Takes away exactly the gems in the local inventory: a balance of 250 sends -250.
    GemControl(-CacheDataManager::Instance().inventory.gem.Get());
}

// The count is signed: positive adds gems, negative removes them. No callback is given, so this
// panel doesn't react to the answer.
void QaAdmin::GemControl(int count) {
    net::NetworkStory::Instance().CheatGem(count);
}

// ---- The account

void QaAdmin::DeleteData() {
    // Nothing local is touched unless the server confirms the deletion; a failure leaves the page
    // open and the stored data as it was.
    net::NetworkManager::Instance().DataDelete(Guard([this](const net::Result<>& result) {
        if (!result) return;
        HidePage();
        core::UIControlManager::Instance().ShowToast("데이터가 삭제되었습니다.", 3);
        core::Prefs::DeleteAll();
        BundleCache::Clear();
        session::BaseData::Reset();
        CacheDataManager::Instance().ClearGems();
        net::stage::ClearCamera();
        // Comes last, so the intro starts after the preferences, cached bundles, session data,
        // gems and camera have been dealt with.
        net::WWWHelper::Instance().IntroStart(Enums::SceneAniType::Slide);
    }));
}

// ---- Goods, which only say what they would grant

void QaAdmin::LogGoodsCheat(int title, std::string_view goods, int quantity) const {
    // Writes a log line and changes no balance. The common and roulette tickets pass title 0, the
    // title tickets pass the current title's number.
    Debug::LogFormat("[System] Goods Cheat Title Seq({0}), Goods Type({1}), Quantity({2})", title,
                     goods, quantity);
}

void QaAdmin::GetCommonStoryTicket(int quantity) {
    LogGoodsCheat(0, EnumName(Enums::GoodsType::story_ticket), quantity);
}

void QaAdmin::GetCommonDressTicket(int quantity) {
    LogGoodsCheat(0, EnumName(Enums::GoodsType::dress_ticket), quantity);
}

void QaAdmin::GetRouletteTicket(int quantity) {
    LogGoodsCheat(0, EnumName(Enums::GoodsType::roulette_ticket), quantity);
}

void QaAdmin::GetTitleStoryTicket(int quantity) {
    LogGoodsCheat(CacheDataManager::Instance().seqTitle, EnumName(Enums::GoodsType::story_ticket),
                  quantity);
}

void QaAdmin::GetTitleDressTicket(int quantity) {
    LogGoodsCheat(CacheDataManager::Instance().seqTitle, EnumName(Enums::GoodsType::dress_ticket),
                  quantity);
}

// ---- Companions

void QaMissionRow::Describe(Schema<QaMissionRow>& s) {
    QM_FIELD(name);
    QM_FIELD(button);
    QM_FIELD(missionTypeNum);
}

std::string QaMissionRow::Label(int questType) {
    switch (questType) {
        case 1: return "무료 충전소";
        case 2: return "광고 보기";
        case 3: return "접속 시간 체크";
        case 4: return "챕터 보기(모든)";
        case 5: return "챕터 보기(신규)";
        case 6: return "매일 접속";
        // A type without a name still gets a readable row: 7 gives "QuestType : 7".
        default: return fmt::format("QuestType : {}", questType);
    }
}

void QaMissionRow::SetObject(int questType) {
    // The type is kept on the row as well as shown, since the label alone doesn't always carry the
    // number.
    missionTypeNum = questType;
    if (name) name->SetText(Label(questType));
    if (button) button->onClick.Add(*this, [] {});
}

void QADate::Describe(Schema<QADate>& s) {
    QM_FIELD(Text_DateKr);
    QM_FIELD(Text_DateEn);
}

// Applies no time zone of its own; the caller shifts the seconds first.
std::string QADate::Format(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds).ToString("yyyy년 MM월 dd일  HH:mm");
}

void QADate::OnEnable() {
    const auto now = static_cast<std::int64_t>(CacheDataManager::Instance().serverTimestamp());
    constexpr std::int64_t kHour = 3600;
    // Korea is nine hours ahead of UTC, and the global row uses a fixed eight hours behind. For
    // timestamp 0 the rows show 09:00 on 1 January 1970 and 16:00 on 31 December 1969. Both are
    // set when the object is enabled and don't tick afterwards.
    if (Text_DateKr) Text_DateKr->SetText("한국 : " + Format(now + 9 * kHour));
    if (Text_DateEn) Text_DateEn->SetText("글로벌 : " + Format(now - 8 * kHour));
}

void LogMsg::Describe(Schema<LogMsg>& s) {
    QM_FIELD(logText);
}

void LogMsg::SetLog(std::string text, std::string trace, LogLevel kind) {
    condition = std::move(text);
    stackTrace = std::move(trace);
    logType = kind;
    // Shows only the message; the trace and level are just kept. It reads the member because the
    // parameter has been moved from.
    if (logText) logText->SetText(condition);
}

void ServiceQaPanel::LoggedIn(std::int64_t userSeq) {
    // Inactive objects are searched too, because the panel may be switched off when the login
    // completes. Without a panel the number is dropped.
    if (const auto panel = FindComponent<QaAdmin>(Inactive::Include)) panel->ShowUser(userSeq);
}

}  // namespace quillmere::qa
