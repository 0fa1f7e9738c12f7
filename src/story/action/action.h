#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "story/action/action_enums.h"
#include "story/action/action_info.h"

namespace quillmere::engine {
class CanvasGroup;
}

namespace quillmere::action {

struct Data_Game;

/// Carries out the lines of one key of the action list. It is made once, when the scene starts.
/// The base does what every line may ask for: music, sounds, screen effects and vibration.
///
/// An action that waits for the player hides the tap area meanwhile
/// (`GameAdmin::ChangeTouchState`); one that wants no tap after its line sets
/// `GameAdmin::mContinueNext`. An exception from a line ends the visit with an error message.
class Action : public engine::Component {
public:
    static void Describe(engine::Schema<Action>&) {}

    virtual void Init(const ActionInfo& info);
    /// Plays the line, and finishes when the line's own work is done.
    virtual engine::Task<> StartAction(Script currentScript);
    /// Leaves the stage, because a line of another group follows.
    virtual engine::Task<> EndAction(Script nextScript);
    /// Records a line that a skip passes over, without showing it.
    virtual void SkipStartAction(const Script& currentScript);
    virtual void SkipEndAction(const Script& nextScript) {}
    /// Shows again what the play state says this action had on stage, when a chapter resumes or a
    /// skip ends. `startScript` is the line that plays next. Every action is asked, in the order in
    /// which they were set up; one with nothing on stage to bring back keeps this default.
    virtual engine::Task<> Restore(const Data_Game& saved, const Script& startScript);

    const ActionInfo& Info() const { return mActionInfo; }
    bool IsPlaying() const { return mIsPlaying; }

protected:
    /// Takes touches, and comes to the front.
    virtual void Activate();
    virtual void Deactivate();
    /// The canvas group on the action's own object; none when it has none.
    engine::Ref<engine::CanvasGroup> RootCanvas();

    ActionInfo mActionInfo;
    bool mIsPlaying = false;
    engine::Ref<engine::CanvasGroup> mRootCanvas;
    /// The node in which the action last played.
    std::optional<std::string> mRecentPlayNode;
};

}  // namespace quillmere::action
