#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "story/action/action.h"
#include "story/action/data_game.h"

namespace quillmere::action {

/// The action engine's driver. It builds the action table, restores the saved stage, and walks the
/// node's lines: by tap, by auto-play, or in a skip.
class GameAdmin final : public core::Singleton<GameAdmin> {
public:
    static void Describe(engine::Schema<GameAdmin>& s);

    static int TitleSeq();
    static void SetTitleSeq(int title);
    static bool IsSideStory();

    /// Makes the actions of an action list. False when it has no row.
    bool SetActionList(std::string_view text);
    /// None for a reserved key, which has no action yet. Throws for a key that the table lacks.
    engine::Ref<Action> GetAction(std::string_view actionType) const;
    /// The same, but also none when the action is of another class.
    template <class T>
    engine::Ref<T> GetAction(std::string_view actionType) const {
        return dynamic_cast<T*>(GetAction(actionType).Get());
    }

    /// Plays the next line, unless one is playing, a skip runs or the chapter is over.
    void ClickRunScript();
    bool IsPlaying() const { return mRunScript.IsRunning(); }
    /// Shows or hides the tap area.
    void ChangeTouchState(bool active);
    void RunSkip();

    /// Forgets the play state for good: from now on no line is played and nothing is saved.
    void DropGameData();
    /// Stops the story with that message; closing it leads to the title's home.
    void InitErrorPopup(std::string_view localKey);
    /// Plays no further line. The play state is still saved.
    void Halt() { mMayPlay = false; }
    /// Goes to the title's home.
    void LeaveChapter();

    /// Set by an action whose line needs no tap after it.
    bool mContinueNext = false;
    Data_Game mGameData;
    /// A skip is ending the current action, which must leave the play state as it is.
    bool IsSkiping = false;
    /// The server has accepted the chapter's end.
    bool ChapterEnd = false;

private:
    /// What a line does to the current action.
    enum class Handover {
        Stays,     ///< It remains the current one.
        Replaced,  ///< It stays on stage, but is no longer current.
        Ends,
    };

    static constexpr char kBackground[] = "MA_0";

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationFocus(bool) override { Save(); }
    void OnApplicationQuit() override;

    // game_admin_start.cpp
    engine::Task<> StartUp();
    engine::Task<bool> LoadTables();
    void ForgetActions();
    engine::Task<> LoadGameData();
    engine::Task<> OpenChapter();
    engine::Task<> SetStage(int savedLine);
    void FindLostBackground(int savedLine);
    engine::Ref<Action> CreateAction(const ActionInfo& row);
    engine::Task<> LoadSaveAction(Script startScript);

    // game_admin.cpp
    engine::Task<> RunScript();
    engine::Task<bool> PlayLine(Script line);
    engine::Task<> Skip();
    engine::Task<> WalkToBreakPoint();
    /// Runs a stretch of the story. False, with the error shown, when it threw.
    engine::Task<bool> Attempt(engine::Task<> stretch);
    Handover HandoverTo(const Action& action, const Script& line, bool skipping) const;
    /// None, and the story goes on, for a reserved key.
    engine::Ref<Action> ActionOf(const Script& line) const;
    void Save();
    void SaveAndFallSilent();

    engine::Ref<engine::Object> mParent;
    engine::Ref<engine::Object> mCanvasParent;
    engine::Ref<engine::Object> mCanvasIllust;
    engine::Ref<engine::Object> mTouch;

    std::map<std::string, engine::Ref<Action>, std::less<>> mActions;
    /// The objects made from the bundles' templates.
    std::vector<engine::Ref<engine::Object>> mMadeActions;
    /// Each action once, in the order in which it was set up.
    std::vector<engine::Ref<Action>> mSetUpOrder;
    /// The `ActionName` of each reserved key.
    std::map<std::string, std::string, std::less<>> mReserved;
    engine::TaskHandle mRunScript;
    engine::Ref<Action> mCurrentAciton;
    engine::TaskHandle mRunSkip;
    /// A skip has the position to itself: the run loop stops after its line.
    bool mSkipIsWalking = false;
    bool mMayPlay = false;
    bool mMaySave = false;
};

}  // namespace quillmere::action
