#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"
#include "records/user/story_info.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Camera;
}
namespace quillmere::tables {
class StoryFactorChange;
}

namespace quillmere::classic {

class BackgroundPanel;
class StoryPopupManager;
class StoryUIManager;

using records::StoryInfo;

QM_ENUM(BackgroundChangeType, None = 0, Transition_A = 1, Transition_B = 2);

/// Plays a chapter of a classic title row by row. For each row it ends the commands on screen,
/// sets the background and the sound, starts the row's commands, and waits for a tap.
class Scene_Story final : public engine::Component {
public:
    static void Describe(engine::Schema<Scene_Story>& s);

    // ---- Playing

    /// Loads the script and, unless skipping, plays it from `info.LineIdx`. Without such a script
    /// it tells the reader, leaves the scene and returns false. One in a damaged bundle returns
    /// false too, and starts once the bundle has been fetched again.
    bool StartStory(StoryInfo info);
    /// Plays that row, -1 being the next. `overrider` lends its background and music to a row that
    /// has none. False past the last row.
    bool Next(int idx = -1, ScriptRow overrider = {}, std::function<void()> callbackOrNull = {});
    /// A tap, or the auto-play button. True when a new row was started; a tap on a row that still
    /// plays hurries it instead.
    bool Click(bool autoBtn);
    /// Replaces the running script and goes to its first row, without playing it.
    void LoadXml(const std::string& filePath);
    engine::Task<> TransitBackground(ScriptRow row, bool useAnimation);
    /// Passes over the rows up to the first that needs the reader.
    void Skip();
    void SetBottomUI();
    /// Leaves for the scene below, wherever the story is.
    void Leave();

    int storyLength() const { return static_cast<int>(mStoryTable.size()); }
    bool NextReady() const;
    bool PrevReady() const;
    /// No command on screen waits for the reader's own input.
    bool GetCurrentEventUseAutoPlay() const;
    /// Logs the row's place and cells.
    void DebugEvent(const tables::ScriptTable& row) const;

    // ---- The pool of commands

    /// The one command of that kind, made under `parent` on first use. None, with an error, when
    /// no loaded bundle has its template.
    engine::Ref<StoryEvent> NewEvent(Enums::eStoryPrefabType kind,
                                     engine::Ref<engine::Object> parent);
    engine::Ref<StoryEvent> GetStoryEvent(Enums::eStoryPrefabType kind) const;

    // ---- Without a running scene too

    /// A story text as it is shown: names put in, escapes decoded, Korean particles chosen.
    static std::string ReplaceString(std::string_view text);
    static Enums::eStoryObjectType GetObjectType(std::string_view code) {
        return StoryEvent::GetObjectType(code);
    }
    /// Moves the running position and returns it.
    static StoryInfo ChangeStoryInfo(std::string xmlFileName, int lineIndex);

    // ---- The current title's saved position. A side story has none.

    /// Does nothing unless the running scene has started a script.
    static void SaveCurrentStoryInfo();
    static StoryInfo LoadCurrentStoryInfo();
    /// Also stops this scene from saving again.
    static void ResetCurrentStoryInfo();
    /// The server's position `dest`, moved to the saved `src` when both are in one chapter.
    static StoryInfo overrideStoryInfo(const StoryInfo& src, StoryInfo dest);

    // ---- What the player and its commands share

    static inline engine::WorldLocal<engine::Ref<Scene_Story>> mSceneStory;
    static inline engine::WorldLocal<engine::Ref<StoryPopupManager>> mStoryPopupManager;
    static inline engine::WorldLocal<engine::Ref<StoryUIManager>> mStoryUIManager;
    static inline engine::WorldLocal<StoryInfo> mStoryInfo;
    /// The current row has finished, and a tap may go on.
    static inline engine::WorldLocal<bool> mIsReady{false};
    static inline engine::WorldLocal<bool> mIsReset{false};
    /// A factor equation to show before the next row's commands start.
    static inline engine::WorldLocal<std::string> mCurrentFactorData{tables::kNotSet};
    /// A command wants the story to go on by itself when its row has finished.
    static inline engine::WorldLocal<bool> mAutoClick{false};
    /// The scene's first background has been set.
    static inline engine::WorldLocal<bool> mInitBg{false};

    engine::Ref<engine::Camera> mGameCamera;
    // The layers, from the back.
    engine::Ref<engine::Object> mBackgroundPanel;
    engine::Ref<engine::Object> mBackgroundEffectPanel;
    engine::Ref<engine::Object> mLinePanel;
    engine::Ref<engine::Object> mAddObjectPanel;
    engine::Ref<engine::Object> mFullScreenPanel;
    engine::Ref<engine::Object> mParticlePanel;
    engine::Ref<engine::Object> mIllustCanvas;

    /// A skip is under way, or has run into the chapter's end.
    bool mSkip = false;

private:
    using Events = std::vector<engine::Ref<StoryEvent>>;
    struct RowPlan;
    struct SkipScan;

    // The scene's life (scene_story.cpp)
    void OnStart() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Close(); }
    engine::Task<> Open();
    engine::Task<> PreloadTextBoxes();
    engine::Task<> ReportAndLeave();
    bool ReadScript(const std::string& name);
    bool UseScript(const std::string& name, std::vector<ScriptRow> rows);
    engine::Task<> FetchAgainAndStart(StoryInfo info);
    void Close();

    // One row (scene_story_row.cpp)
    engine::Task<> PlayStoryEvent(ScriptRow row, std::function<void()> callbackOrNull);
    engine::Task<> PlayJump(ScriptRow row);
    engine::Task<> PlayRow(ScriptRow row);
    engine::Task<> StartEvents(ScriptRow row);
    engine::Task<> GoOnUnasked();
    BackgroundChangeType BackgroundChangeFor(const RowPlan& plan) const;
    bool ChangesBackgroundEarly(const RowPlan& plan) const;
    engine::Task<> ClearStage(RowPlan* plan);
    engine::Task<> CloseEvents(const RowPlan* plan);
    engine::Task<> DropEndedEvents();
    void SetEventsAside();
    engine::Task<> ShowFactorChange();
    engine::Task<> PlayFades(RowPlan* plan);
    void AddCellEvents(const tables::ScriptTable& row);
    /// The command of that kind, on the layer where the player keeps it.
    engine::Ref<StoryEvent> EventOnItsLayer(Enums::eStoryPrefabType kind);

    // Skipping (scene_story_skip.cpp)
    engine::Task<> RunSkip();
    engine::Task<> FindSkipStop(SkipScan* scan);
    engine::Task<ScriptRow> ScanScript(SkipScan* scan);
    engine::Task<> PrepareStopRow(const SkipScan* scan);

    bool mOpenTopBtnOnStart = false;
    engine::Ref<tables::StoryFactorChange> mStoryFactorChangeLine;
    std::map<Enums::eStoryPrefabType, engine::Ref<StoryEvent>> mPrefabDic;
    engine::Ref<BackgroundPanel> mBackgroundPanelEvent;

    std::vector<ScriptRow> mStoryTable;
    ScriptRow mCurTable;
    /// Given to commands that must leave the screen.
    ScriptRow mEmptyScriptTable;
    Events mCurrentEvents;
    /// Still on screen, set aside by a command that does not close; the next one that does ends
    /// them.
    Events mPrevEvents;
    std::vector<std::string> mCurrentEtc;
    Enums::eStoryObjectType mPrevActionType = Enums::eStoryObjectType::NONE;
    engine::TaskHandle mStoryCoroutine;
    engine::TaskHandle mSkipCoroutine;
    /// Until then `mStoryInfo` is what an earlier story left behind.
    bool mHasScript = false;
    /// The position was set during a skip, so its row has not been played.
    bool mIsRowPending = false;
    bool mIsLeaving = false;
    /// A damaged bundle is being fetched again: no row starts until the script is back.
    bool mIsFetching = false;
};

}  // namespace quillmere::classic
