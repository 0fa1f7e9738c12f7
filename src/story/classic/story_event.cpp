/*
 * Runs a command's start and end sequences and keeps the busy flag that the player waits on.
 * StartEvent and EndEvent raise the flag, decide from the state and `String_7` whether a sequence
 * runs, and then either start it inside RunSequence or lower the flag at once. The base coroutines
 * lower it at the end of a frame, so an override awaits them when its own work is done.
 */
#include "story/classic/story_event.h"

#include "core/audio/audio_manager.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "story/classic/touch_panel.h"

namespace quillmere::classic {

using engine::Task;
using Enums::eStoryObjectType;

namespace {

constexpr float kVoiceFadeOut = 0.3f;

}  // namespace

void StoryEvent::Describe(engine::Schema<StoryEvent>& s) {
    QM_FIELD(mState);
    QM_FIELD(mPrefabType);
    QM_FIELD(mNotUseAutoPlay);
    QM_FIELD(mCloseBeforeEvent);
}

Task<> StoryEvent::Preload() {
    co_return;
}

Task<> StoryEvent::StartEventCoroutine(ScriptRow) {
    co_await engine::EndOfFrame();
    mIsPlaying = false;
}

Task<> StoryEvent::EndEventCoroutine(ScriptRow) {
    co_await engine::EndOfFrame();
    mIsPlaying = false;
    mCurrentStoryObjectType = eStoryObjectType::NONE;
}

void StoryEvent::StartEvent(ScriptRow row) {
    mIsPlaying = true;
    mNotUseAutoPlay = false;
    // Comes before the check, since it activates the object that IsActive asks about.
    StartInitialize(row);
    if (IsActive() && RunsSequence(!IsUseData(row->String_7))) {
        StartSequence(StartEventCoroutine(row));
    } else {
        mIsPlaying = false;
    }
}

void StoryEvent::EndEvent(ScriptRow nextRow) {
    mIsPlaying = true;
    // One that has been waiting for the reader has buttons to take away, whatever row follows.
    const bool wasAsking = std::exchange(mNotUseAutoPlay, false);
    // A `COMBINE_OBJ` stays up only if the next row has the same code and sets `String_7`; its end
    // sequence is then skipped and its current code kept.
    const bool carriesOn = !wasAsking &&
                           mCurrentStoryObjectType == GetObjectType(nextRow->ActionType) &&
                           IsUseData(nextRow->String_7);
    if (IsActive() && RunsSequence(!carriesOn)) {
        StartSequence(EndEventCoroutine(nextRow));
    } else {
        mIsPlaying = false;
    }
}

void StoryEvent::StartInitialize(ScriptRow row) {
    GetObject().SetAsLastSibling();
    mCurrentStoryObjectType = GetObjectType(row->ActionType);
    // Moved only now, because the line above still reads `row`.
    mCurrentScriptTable = std::move(row);
    mOffGo = false;
    SetActive(true);
}

bool StoryEvent::RunsSequence(bool combinedRuns) const {
    if (mState == State::COMBINE_OBJ) return combinedRuns;
    return mState == State::BASE_OBJ || mState == State::ADD_OBJ;
}

void StoryEvent::StartSequence(Task<> sequence) {
    StartTask(RunSequence(std::move(sequence)));
}

Task<> StoryEvent::RunSequence(Task<> sequence) {
    try {
        co_await sequence;
    } catch (...) {
        // The player would wait for a failed command for ever.
        engine::LogException(std::current_exception(), Name());
        mIsPlaying = false;
        mNotUseAutoPlay = false;
        // The command may have switched the taps off before it failed, and the reader could not go
        // on without them.
        if (const auto taps = engine::FindComponent<TouchPanel>()) taps->SetState(true);
    }
}

eStoryObjectType StoryEvent::GetObjectType(std::string_view code) {
    return engine::ParseEnum<eStoryObjectType>(code).value_or(
        static_cast<eStoryObjectType>(tables::kNotSetNumber));
}

void StoryEvent::PlayVoice(const tables::ScriptTable& row) {
    if (!IsUseData(row.Voice)) return;
    // A cell "intro,1.5" plays "intro" with 1.5 and 0, as a missing or unreadable number counts as
    // 0.
    const auto fields = engine::Split(row.Voice, ',');
    const auto second = [&](std::size_t index) {
        return index < fields.size() ? engine::TryParseFloat(fields[index]).value_or(0) : 0;
    };
    core::AudioManager::AudioPlayVoice(fields.front(), second(1), second(2), kVoiceFadeOut, 0);
}

}  // namespace quillmere::classic
