/*
 * Plays the game with random input to find errors and screens without a way out. Play repeats one
 * cycle: restart a game that has quit, note the scene, then do one action through the Driver,
 * which throws a Failure if the game logs an error. The tally is shared by all of this: its press
 * counts steer PressControl towards controls seldom used. The random source takes the seed from
 * the driver's options, so the order of the draws matters for repeating a run.
 */
#include "tools/drive/monkey.h"

#include <fmt/format.h>

#include "core/scene/bc_scene_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input.h"
#include "engine/canvas/selectable.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen.h"
#include "tools/drive/screen_reader.h"

namespace quillmere::drive {
namespace {

using namespace engine;

/// After so many actions in one scene the monkey wants out, and after so many it calls it a trap.
constexpr int kLongestStay = 500;
// Actions 1 to 499 in a scene are ordinary ones, 500 to 1500 look for a way out, and the next one
// fails the run.
constexpr int kTrapped = 1500;
/// Drawing is slow without a graphics card, so only some frames are drawn.
constexpr int kActionsPerPicture = 1000;
constexpr int kActionsPerReport = 5000;

constexpr const char* kWords[] = {"a",   "Mira", "하린",  " ",  "<b>",  "{0}",
                                  "[,]", "\"\\", "@NAME", "🙂", "%s\n", "Wolfeschlegelsteinhausen"};

Rect WholeScreen() {
    return Rect::FromCorners(Vec2(0), Screen::Size());
}

}  // namespace

std::string Monkey::Tally::Summary() const {
    std::string line = fmt::format("monkey: {} actions, {} controls;", actions, presses.size());
    for (const auto& [scene, count] : actionsByScene) line += fmt::format(" {} {}", scene, count);
    return line;
}

Monkey::Monkey(Driver& driver) : mDriver(driver), mRandom(driver.GetOptions().seed) {}

Monkey::Tally Monkey::Play(int actions) try {
    while (mTally.actions < actions) {
        if (mDriver.HasQuit()) mDriver.Restart();
        WatchScene();
        mActionsInScene < kLongestStay ? Act() : LookForWayOut();

        // Called for the drawing that it brings about; the picture itself is dropped.
        if (++mTally.actions % kActionsPerPicture == 0) Renderer::Current().ReadScreen();
        if (mTally.actions % kActionsPerReport == 0) fmt::print(stderr, "{}\n", mTally.Summary());
    }
    return mTally;
} catch (const Failure& failure) {
    // An action is counted only once it is over, so the one that failed is the next number: after
    // 41 finished actions this names 42.
    throw Failure(fmt::format("action {} in {}: {}", mTally.actions + 1, mScene, failure.what()));
}

void Monkey::WatchScene() {
    const auto stack = core::BCSceneManager::Existing();
    // Without a scene manager the name is empty. That too is a change of scene and resets the
    // count, but it is left out of the tally.
    if (std::string scene = stack ? stack->GetSceneName() : ""; scene != mScene) {
        mScene = std::move(scene);
        mActionsInScene = 0;
    }
    if (!mScene.empty()) ++mTally.actionsByScene[mScene];
    if (++mActionsInScene > kTrapped) throw Failure("no input leads out of this screen");
}

void Monkey::Act() {
    // The shares add up to 100, so every roll from 0 to 99 finds a habit. A roll of 80 falls to
    // 35, then 5, then -3, and so taps anywhere.
    static constexpr struct {
        int percent;
        void (Monkey::*run)();
    } kHabits[] = {
        {45, &Monkey::Read},      {30, &Monkey::PressControl}, {8, &Monkey::TapAnywhere},
        {6, &Monkey::Drag},       {7, &Monkey::Wait},          {3, &Monkey::Back},
        {1, &Monkey::SwitchAway},
    };
    // An open keyboard takes most actions but not all of them, so the monkey can also leave the
    // field.
    if (Input::Current().IsTextInputActive() && mRandom.Value() < 0.6f) return Type();
    int roll = mRandom.Range(0, 100);
    for (const auto& habit : kHabits) {
        if ((roll -= habit.percent) < 0) return (this->*habit.run)();
    }
}

/// Slowly enough for each question to open before it is answered.
void Monkey::LookForWayOut() {
    mRandom.Value() < 0.4f ? Back() : PressControl();
    mDriver.RunFor(0.3f);
}

void Monkey::PressControl() {
    struct Candidate {
        float rank;
        Ref<Selectable> control;
    };
    std::vector<Candidate> candidates;
    for (const Ref<Selectable>& control : FindComponents<Selectable>()) {
        const auto tried = mTally.presses.find(control->GetObject().Path());
        const int presses = tried == mTally.presses.end() ? 0 : tried->second;
        // A weighted shuffle. The logarithm keeps a much used way on within reach.
        const float rank = -std::log(1 - mRandom.Value()) * std::log(2.f + presses);
        // The lowest rank is tried first. The random part is scaled by 0.69 for a control never
        // pressed and by 6.91 after 1000 presses, which leaves it a tenth of the weight. Using 1 -
        // Value() keeps a drawn 0 from becoming log(0).
        candidates.push_back({rank, control});
    }
    std::ranges::stable_sort(candidates, {}, &Candidate::rank);

    for (const auto& [rank, control] : candidates) {
        const Rect area = ScreenRect(control->GetObject()).Intersection(WholeScreen());
        if (area.IsEmpty()) continue;
        const Vec2 point = PointIn(area);
        const Ref<Graphic> hit = HitTest(point);
        // The point may be covered by something else or belong to a control nested inside this
        // one. Then the next candidate is tried.
        if (!hit || hit->GetComponentInParent<Selectable>() != control) continue;
        // Counted before the tap, because the tap may destroy the control and its path with it.
        ++mTally.presses[control->GetObject().Path()];
        return mDriver.TapAt(point);
    }
    TapAnywhere();
}

void Monkey::Read() {
    // value_or works out its argument in any case, so two random numbers are used up even when
    // there is a backdrop.
    mDriver.TapAt(BackdropPoint().value_or(PointOnScreen()));
}

void Monkey::TapAnywhere() {
    mDriver.TapAt(PointOnScreen());
}

void Monkey::Drag() {
    // Drawn in two statements, because the order in which function arguments are worked out is not
    // fixed.
    const Vec2 from = PointOnScreen();
    const Vec2 to = PointOnScreen();
    mDriver.Drag(from, to, mRandom.Range(0.f, 0.3f));
}

void Monkey::Type() {
    const char* word = kWords[mRandom.Range(0, std::ssize(kWords))];
    const float roll = mRandom.Value();
    if (roll < 0.5f) return mDriver.Type(word);
    if (roll < 0.6f) {
        Input::Current().FeedComposition("하");
    } else {
        // Draws from 0 up to and including Enter, so a key placed after Enter in the enumeration
        // would never be pressed.
        const int keys = static_cast<int>(EditKey::Enter) + 1;
        Input::Current().FeedKey(static_cast<EditKey>(mRandom.Range(0, keys)));
    }
    mDriver.Step();
}

void Monkey::Back() {
    mDriver.Back();
}

void Monkey::Wait() {
    mDriver.RunFor(mRandom.Range(0.f, 0.8f));
}

void Monkey::SwitchAway() {
    mDriver.PauseAndResume();
}

Vec2 Monkey::PointIn(const Rect& area) {
    // Braces work out x before y, which parentheses would not promise, so a seed gives the same
    // point with every compiler.
    return area.Min() + area.Size() * Vec2{mRandom.Value(), mRandom.Value()};
}

Vec2 Monkey::PointOnScreen() {
    return PointIn(WholeScreen());
}

}  // namespace quillmere::drive
