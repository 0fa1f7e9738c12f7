#pragma once

#include <memory>
#include <string_view>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "story/tables/rows/script_table.h"

namespace quillmere::classic {

/// A row of the running script. The player and the commands share it, and may write into it.
using ScriptRow = std::shared_ptr<tables::ScriptTable>;

/// Base of every command of a classic chapter. The player keeps one of each kind, starts and ends
/// it row by row, and waits without a time limit until it is no longer busy.
class StoryEvent : public engine::Component {
public:
    /// A `COMBINE_OBJ` stays as it is through the rows of its code that set `String_7`. The other
    /// two always run their sequences.
    QM_NESTED_ENUM(State, BASE_OBJ = 0, COMBINE_OBJ = 1, ADD_OBJ = 2);

    static void Describe(engine::Schema<StoryEvent>& s);

    /// Runs once, when the object is first shown.
    virtual void Initialize() = 0;
    /// Loads what the command needs before the first row.
    virtual engine::Task<> Preload();
    /// Shows the command for `row`. An override ends by awaiting this one, which clears the busy
    /// flag at the end of the frame.
    virtual engine::Task<> StartEventCoroutine(ScriptRow row);
    virtual void StartEvent(ScriptRow row);
    /// The same for leaving. `nextRow` has the code NONE when every command must go.
    virtual engine::Task<> EndEventCoroutine(ScriptRow nextRow);
    virtual void EndEvent(ScriptRow nextRow);
    /// Loads the command's sprites.
    virtual void InsertImage() {}

    bool isCloser() const { return mCloseBeforeEvent; }

    /// A number stands for itself, and an unknown name for -2, which no command has.
    static Enums::eStoryObjectType GetObjectType(std::string_view code);
    static bool IsUseData(std::string_view cell) { return cell != tables::kNotSet; }
    static bool IsUseData(int cell) { return cell != tables::kNotSetNumber; }
    /// Plays the section of a clip that the row's `Voice` cell names, if any.
    static void PlayVoice(const tables::ScriptTable& row);

    State mState = State::BASE_OBJ;
    Enums::eStoryPrefabType mPrefabType{};
    /// Busy with its start or end sequence.
    bool mIsPlaying = true;
    /// Waiting for the reader's own input: taps and auto-play do not advance the story.
    bool mNotUseAutoPlay = false;
    /// Set in the end sequence to have the player hide the object.
    bool mOffGo = false;
    /// The commands on screen are ended before this one starts.
    bool mCloseBeforeEvent = true;
    ScriptRow mCurrentScriptTable;
    Enums::eStoryObjectType mCurrentStoryObjectType = Enums::eStoryObjectType::NONE;

protected:
    void OnCreate() override { Initialize(); }
    /// Brings the object to the front, shows it and takes the row.
    void StartInitialize(ScriptRow row);

private:
    /// Whether the state lets a sequence run; `combinedRuns` is the answer for a `COMBINE_OBJ`.
    bool RunsSequence(bool combinedRuns) const;
    void StartSequence(engine::Task<> sequence);
    engine::Task<> RunSequence(engine::Task<> sequence);
};

}  // namespace quillmere::classic
