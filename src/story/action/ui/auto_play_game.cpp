/*
 * Moves the story on by itself: each press of the button selects the next state, which swaps the
 * button's sprite and replaces the running task with one that waits for the line to end, pauses
 * and then clicks the script on.
 */
#include "story/action/ui/auto_play_game.h"

#include <array>

#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "story/action/game_admin.h"

namespace quillmere::action {
namespace {

/// The pause after a line in each state, in seconds.
constexpr std::array kTimeSet{0.0f, 1.4f, 0.6f};
constexpr float kPollSeconds = 0.1f;

}  // namespace

QM_COMPONENT(AutoPlay_Game);

void AutoPlay_Game::Describe(engine::Schema<AutoPlay_Game>& s) {
    QM_FIELD(mAutoBtn);
    QM_FIELD(mAutoSpt);
    QM_METHOD(ActivateAutoPlay);
    QM_METHOD(DiableAutoPlay);
}

void AutoPlay_Game::ActivateAutoPlay() {
    // From state 2 this gives (2 + 1) % 3 = 0, so the press after the last speed turns auto play
    // off.
    const auto next = (static_cast<std::size_t>(mCurrentAutoState) + 1) % kTimeSet.size();
    SetState(static_cast<AutoState>(next));
}

void AutoPlay_Game::SetState(AutoState state) {
    const auto index = static_cast<std::size_t>(state);
    mCurrentAutoState = state;
    mAutoBtn->SetSprite(mAutoSpt.at(index));
    // The loop in AutoPlay never returns, so this stop is what ends it when the state becomes
    // NONE.
    mAutoPlayRoutine.Stop();
    if (state != AutoState::NONE) mAutoPlayRoutine = StartTask(AutoPlay(kTimeSet[index]));
}

engine::Task<> AutoPlay_Game::AutoPlay(float delay) {
    GameAdmin& admin = GameAdmin::Instance();
    while (true) {
        while (admin.IsPlaying()) co_await engine::Seconds(kPollSeconds);
        co_await engine::Seconds(delay);
        admin.ClickRunScript();
    }
}

}  // namespace quillmere::action
