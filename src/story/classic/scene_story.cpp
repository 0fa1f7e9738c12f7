/*
 * Runs the life of the story scene: it prepares the stage, works out where to start, loads the
 * script and saves the position on the way out. OnStart resets the state shared through the
 * WorldLocal statics and starts Open, which preloads the text boxes, merges the saved position
 * with the server's and hands the result to StartStory. From there Next plays the rows. A script
 * that LoadXml brings in later passes the same check in UseScript, so the table has at least one
 * row once mHasScript is set. Commands are pooled by kind and made on the layer that RowTable
 * gives.
 */
#include "story/classic/scene_story.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/gfx/camera.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_story.h"
#include "net/prompts.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/refetch.h"
#include "story/classic/row_table.h"
#include "story/classic/stage/background_panel.h"
#include "story/classic/touch_panel.h"
#include "story/tables/widgets/story_factor_change.h"
#include "story/tables/xml_parser.h"

namespace quillmere::classic {

using namespace engine;
using core::AudioManager;
using core::BCSceneManager;
using Enums::eStoryPrefabType;
using tables::ScriptTable;

namespace {

constexpr double kSettleSeconds = 0.5;
constexpr eStoryPrefabType kTextBoxes[] = {eStoryPrefabType::LeftLine, eStoryPrefabType::RightLine,
                                           eStoryPrefabType::CustomTextBoxLine};

/// A row that holds the last background and music which those rows set.
ScriptRow SceneryAfter(std::span<const ScriptRow> rows) {
    const auto scenery = std::make_shared<ScriptTable>();
    // Walking forward lets a later row overwrite an earlier one: backgrounds 3, unset and 5 leave
    // 5. An empty span, as when the story starts at row 0, leaves both cells as a new ScriptTable
    // has them.
    for (const ScriptRow& row : rows) {
        if (StoryEvent::IsUseData(row->BgIdx)) scenery->BgIdx = row->BgIdx;
        if (StoryEvent::IsUseData(row->BGMFileName)) scenery->BGMFileName = row->BGMFileName;
    }
    return scenery;
}

/// None when it is missing, damaged or has no row.
std::vector<ScriptRow> RowsOf(const std::string& name) {
    const auto script = Assets::Find<TextAsset>(name);
    return script ? tables::XmlParser::ReadFromText<ScriptTable>(script->text)
                  : std::vector<ScriptRow>();
}

void UnblockSceneStack() {
    BCSceneManager::Instance().isBlocked = false;
}

}  // namespace

QM_COMPONENT(Scene_Story);

void Scene_Story::Describe(Schema<Scene_Story>& s) {
    QM_FIELD(mOpenTopBtnOnStart);
    QM_FIELD(mGameCamera);
    QM_FIELD(mBackgroundPanel);
    QM_FIELD(mBackgroundEffectPanel);
    QM_FIELD(mLinePanel);
    QM_FIELD(mAddObjectPanel);
    QM_FIELD(mFullScreenPanel);
    QM_FIELD(mParticlePanel);
    QM_FIELD(mIllustCanvas);
    QM_FIELD(mStoryFactorChangeLine);
}

void Scene_Story::OnStart() {
    mSceneStory = this;
    // The statics outlive the scene. A reset left standing from an earlier story would keep
    // SaveCurrentStoryInfo from storing anything in this one.
    mIsReset = false;
    mIsReady = false;
    mAutoClick = false;
    mCurrentFactorData = tables::kNotSet;
    // Holds until the first row has finished and its callback runs UnblockSceneStack, or until
    // Leave lifts it.
    BCSceneManager::Instance().isBlocked = true;

    mEmptyScriptTable = std::make_shared<ScriptTable>();
    mEmptyScriptTable->ActionType = "NONE";
    mStoryPopupManager = GetComponentInChildren<StoryPopupManager>(Inactive::Include);
    mStoryUIManager = GetComponentInChildren<StoryUIManager>(Inactive::Include);
    mStoryUIManager->mSkip->SetActive(false);
    mStoryUIManager->SetActive(true);
    TouchPanel::Instance()->onClick.Add(*this, [this] { Click(false); });
    StartTask(Open());
}

Task<> Scene_Story::Open() {
    // A task of its own, so that a text box which fails to load does not keep the story shut.
    const bool wasCameraOn = mGameCamera->IsEnabled();
    mGameCamera->SetEnabled(false);
    co_await StartTask(PreloadTextBoxes());
    // Restores the earlier state instead of switching the camera on, so one that was off before
    // the preload stays off.
    mGameCamera->SetEnabled(wasCameraOn);
    co_await RealSeconds(kSettleSeconds);

    // The panel is made before any row plays, because TransitBackground does nothing while
    // mBackgroundPanelEvent is null.
    if (const auto panel = EventOnItsLayer(eStoryPrefabType::BackgroundPanel)) {
        mBackgroundPanelEvent = panel->GetComponent<BackgroundPanel>();
    }
    const StoryInfo saved = LoadCurrentStoryInfo();
    const auto asked = net::NetworkStory::Instance().Choice({});
    core::UIControlManager::Instance().AniSlideInOut(false);

    const auto position = co_await asked;
    // An abandoned request takes neither branch: no story starts and no message is shown from
    // here.
    if (position) {
        StartStory(overrideStoryInfo(saved, position.value));
    } else if (!position.IsAbandoned()) {
        co_await ReportAndLeave();
    }
}

Task<> Scene_Story::PreloadTextBoxes() {
    for (const eStoryPrefabType kind : kTextBoxes) {
        // A missing one is reported by the first row that needs it.
        if (!Assets::FindTemplate(EnumName(kind))) continue;
        if (const auto box = EventOnItsLayer(kind)) co_await box->Preload();
    }
}

bool Scene_Story::ReadScript(const std::string& name) {
    return UseScript(name, RowsOf(name));
}

bool Scene_Story::UseScript(const std::string& name, std::vector<ScriptRow> rows) {
    // A script without rows would leave an empty stage that nothing moves on from.
    if (rows.empty()) {
        Debug::LogErrorFormat("{0} : 애셋 불러오기 실패 ({1})", "Scene_Story", name);
        // The message and the departure run in a task of their own, so the caller gets its false
        // without waiting for the player.
        StartTask(ReportAndLeave());
        return false;
    }
    // Rows are shared pointers, and a task that is playing one holds its own copy of the pointer,
    // so replacing the table does not pull the row from under it.
    mStoryTable = std::move(rows);
    mHasScript = true;
    return true;
}

bool Scene_Story::StartStory(StoryInfo info) {
    std::vector<ScriptRow> rows = RowsOf(info.StoryXmlName);
    // Tested before UseScript, which would report the empty script and leave the scene. An empty
    // script with no damaged bundle still goes that way.
    if (rows.empty() && session::AssetManager::Instance().HasDamagedBundles()) {
        StartTask(FetchAgainAndStart(std::move(info)));
        return false;
    }
    if (!UseScript(info.StoryXmlName, std::move(rows))) return false;
    // A saved position may come from a longer version of the script.
    info.LineIdx = std::clamp(info.LineIdx, 0, storyLength() - 1);
    mStoryInfo = info;
    // During a skip the position is only recorded and its row marked as not yet played; Next
    // clears the mark.
    mIsRowPending = mSkip;
    if (!mSkip) {
        // The span ends just before the starting row: a start at row 5 looks at rows 0 to 4. Next
        // takes the result only for cells which the row itself leaves unset.
        Next(info.LineIdx, SceneryAfter(std::span(mStoryTable).first(info.LineIdx)),
             UnblockSceneStack);
    }
    Debug::LogFormat("실행되는 XML 파일명 : {0}", info.StoryXmlName);
    return true;
}

/// The script lay in a bundle that turned out damaged. The story waits for it to be fetched again,
/// and then starts at the same place.
Task<> Scene_Story::FetchAgainAndStart(StoryInfo info) {
    mIsFetching = true;
    co_await RefetchIfDamaged();
    // Must be cleared before StartStory, since Next refuses to start a row while it is set.
    mIsFetching = false;
    StartStory(std::move(info));
}

void Scene_Story::LoadXml(const std::string& filePath) {
    // On failure the running script and its position stay as they were while the scene is being
    // left.
    if (!ReadScript(filePath)) return;
    ChangeStoryInfo(filePath, 0);
    mCurTable = mStoryTable.front();
}

StoryInfo Scene_Story::ChangeStoryInfo(std::string xmlFileName, int lineIndex) {
    mStoryInfo->StoryXmlName = std::move(xmlFileName);
    mStoryInfo->LineIdx = lineIndex;
    return *mStoryInfo;
}

Task<> Scene_Story::ReportAndLeave() {
    // Set before the message appears, so that Click ignores taps while the player reads it.
    mIsLeaving = true;
    co_await net::prompts::Message("{Text_mes_90}");
    co_await While([] { return BCSceneManager::Instance().IsChanging(); });
    Leave();
}

void Scene_Story::Leave() {
    mIsLeaving = true;
    // Leaving can happen before the first row has finished, when its callback has not yet lifted
    // the block set in OnStart.
    UnblockSceneStack();
    core::UIControlManager::Instance().LoadScene(BCSceneManager::ACTION_POP);
}

Ref<StoryEvent> Scene_Story::NewEvent(eStoryPrefabType kind, Ref<Object> parent) {
    // A pooled command stays where it was first made; `parent` matters only for a kind that is not
    // in the pool yet.
    if (const auto pooled = GetStoryEvent(kind)) return pooled;
    const std::string name(EnumName(kind));
    const Ref<Object> original = Assets::FindTemplate(name);
    // A failure is not put in the pool, so the next request for this kind looks for the template
    // again and may find it in a bundle loaded since.
    if (!original || !original->GetComponent<StoryEvent>()) {
        Debug::LogErrorFormat("No loaded bundle has the story command {0}", name);
        return nullptr;
    }
    const Ref<Object> made = original->Clone(std::move(parent));
    made->SetName(name);
    return mPrefabDic[kind] = made->GetComponent<StoryEvent>();
}

Ref<StoryEvent> Scene_Story::GetStoryEvent(eStoryPrefabType kind) const {
    // Looked up with find, so that asking for a kind never made does not leave a null entry in the
    // pool.
    const auto pooled = mPrefabDic.find(kind);
    return pooled == mPrefabDic.end() ? nullptr : pooled->second;
}

Ref<StoryEvent> Scene_Story::EventOnItsLayer(eStoryPrefabType kind) {
    using enum RowTable::Layer;
    switch (RowTable::LayerOf(kind)) {
        case Background: return NewEvent(kind, mBackgroundPanel);
        case AddObject: return NewEvent(kind, mAddObjectPanel);
        case FullScreen: return NewEvent(kind, mFullScreenPanel);
        case Particle: return NewEvent(kind, mParticlePanel);
        case Illust: return NewEvent(kind, mIllustCanvas);
        case Line: break;
    }
    return NewEvent(kind, mLinePanel);
}

void Scene_Story::DebugEvent(const ScriptTable& row) const {
    std::string entry = Format("* XML Index : {0} / {1}", row.idx, storyLength()) +
                        "XML File Name : " + mStoryInfo->StoryXmlName + ", " +
                        Format(" Title Seq : {0}\n, ", mStoryInfo->TitleIdx);
    const auto add = [&](std::string_view name, const auto& value) {
        entry += Format("{0} : {1}\n", name, value);
    };
    add("ActionType", row.ActionType);
    add("String_1", row.String_1);
    add("String_2", row.String_2);
    add("String_3", row.String_3);
    add("String_4", row.String_4);
    add("String_5", row.String_5);
    add("String_6", row.String_6);
    add("String_7", row.String_7);
    add("String_8", row.String_8);
    add("String_9", row.String_9);
    add("Int_1", row.Int_1);
    add("Int_2", row.Int_2);
    add("Int_3", row.Int_3);
    add("Int_4", row.Int_4);
    add("Int_5", row.Int_5);
    add("Int_6", row.Int_6);
    add("ETC", row.ETC);
    add("BgIdx", row.BgIdx);
    add("BGMFileName", row.BGMFileName);
    add("SFXFileName", row.SFXFileName);
    add("Voice", row.Voice);
    add("Note", row.Note);
    Debug::Log(entry);
}

void Scene_Story::OnApplicationPause(bool paused) {
    if (paused) {
        AudioManager::AudioPauseMusic();
        AudioManager::AudioPause();
        AudioManager::AudioPauseVoice();
        // A paused app may be ended without another call, so the position is stored now and not
        // only in Close.
        SaveCurrentStoryInfo();
    } else {
        AudioManager::AudioUnPauseMusic();
        AudioManager::AudioUnPause();
        AudioManager::AudioUnPauseVoice();
    }
}

void Scene_Story::Close() {
    SaveCurrentStoryInfo();
    AudioManager::AudioStop();
    AudioManager::AudioStopMusic();
    AudioManager::AudioStopVoice();
}

void Scene_Story::OnDisable() {
    // Quitting has closed the scene already.
    if (World::Current().IsEnding()) return;
    // Close has to run while mSceneStory is still set, because SaveCurrentStoryInfo stores nothing
    // without a running scene.
    Close();
    mSceneStory = nullptr;
    // Shared beyond this scene, so it is cleared here; PlayRow then sets up a background for the
    // next scene's first row even if that row would not change it.
    mInitBg = false;
    // A last tap or a skip must not hurry the next scene.
    core::TimeScaleManager::Instance().ResetTimeScale();
    if (const auto entry = lobby::TitleStartManager::Existing()) entry->ReleaseManager();
}

}  // namespace quillmere::classic
