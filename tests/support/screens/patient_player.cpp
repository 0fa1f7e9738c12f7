/*
 * Plays a title by tapping, choosing each tap afresh from what the screen shows. PlayUntil repeats
 * Move, and Move asks NextTap for a point, taps it if there is one and lets the game run on. No
 * progress is remembered between moves, so a restart of the game needs no special care in the
 * choice of taps.
 */
#include "tests/support/screens/patient_player.h"

#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "story/commands/choice/choice_hint.h"
#include "tests/support/screens/launch.h"
#include "tools/drive/screen_reader.h"

namespace quillmere::test {
namespace {

using engine::Vec2;

constexpr float kSecondsPerMove = 0.25f;
// 3600 seconds at 0.25 each make 14400 moves, an hour of game time for one PlayUntil.
constexpr int kMostMoves = 3600 / kSecondsPerMove;

/// What leads on, the frontmost first.
const drive::Target kWaysOn[] = {kGuestSignIn,
                                 {"Interstitial/btnClose"},
                                 {"Buttons/btnYes"},
                                 kQuestionNo,  // A message's only button.
                                 {"Popup_SpecialStorySuggestion//btnLater"},
                                 {"Popup_Prologue/Safe/Column/btnStart"},
                                 {"StartButtons/btnStart"},
                                 {"btnLeave"}};

// A target may match several objects; those without a tap point are passed over for the first that
// has one.
std::optional<Vec2> PointOf(const drive::Target& target) {
    for (const auto& object : drive::Find(target)) {
        if (const auto point = drive::TapPoint(*object)) return point;
    }
    return std::nullopt;
}

/// Not the dimmed area around a popup, which would dismiss it.
std::optional<Vec2> StoryPoint() {
    // Yields nothing when the backdrop has no point to tap, and the hit test runs only when it has
    // one.
    const auto point = drive::BackdropPoint();
    return point && engine::HitTest(*point)->GetObject().Name() != "Dim" ? point : std::nullopt;
}

// Quotes at most the last 20 log lines. The minimum is needed because a span may not be asked for
// more than it holds: a log of 7 lines gives all 7.
std::string DescribeDeadEnd(const drive::Driver& driver) {
    std::string text = "the player is stuck at\n" + drive::DescribeScreen();
    const auto& log = driver.Log();
    for (const auto& line : std::span(log).last(std::min<std::size_t>(log.size(), 20))) {
        text += "log: " + line + "\n";
    }
    return text;
}

}  // namespace

PatientPlayer::PatientPlayer(drive::Driver& driver, SampleTitle title,
                             std::optional<drive::Target> answer)
    : mDriver(driver), mTitle(std::move(title)), mAnswer(std::move(answer)) {}

void PatientPlayer::Move() {
    if (mDriver.HasQuit()) mDriver.Restart();
    // With nothing to tap the move only waits, which gives a transition or an animation time to
    // pass.
    if (const auto point = NextTap()) mDriver.TapAt(*point);
    mDriver.RunFor(kSecondsPerMove);
}

void PatientPlayer::PlayUntil(const std::function<bool()>& done) {
    // `done` is asked before the limit is tested, so a goal reached by the very last move still
    // counts.
    for (int moves = 0; !done(); ++moves) {
        if (moves == kMostMoves) throw drive::Failure(DescribeDeadEnd(mDriver));
        Move();
    }
}

bool PatientPlayer::HasFinished() {
    return IsOnScene("Scene_DressRoom") && Shows({"EPISODE 2", true});
}

// The order is the priority. Buttons of kWaysOn come first on any scene, then the lobby's skip
// button or the title's name. On any scene but the story's the player waits.
std::optional<Vec2> PatientPlayer::NextTap() const {
    for (const drive::Target& target : kWaysOn) {
        if (const auto point = PointOf(target)) return point;
    }
    if (IsOnScene("Scene_Main")) {
        const auto skip = PointOf({"btnSkip"});
        return skip ? skip : PointOf({mTitle.name, true});
    }
    if (!IsOnScene(mTitle.storyScene)) return std::nullopt;
    // The wanted answer goes before the hinted one. When it is not set or cannot be tapped, the
    // search goes on below.
    if (const auto chosen = mAnswer ? PointOf(*mAnswer) : std::nullopt) return chosen;
    if (const auto unlock = PointOf({"btnUnlock"})) return unlock;
    if (const auto leave = PointOf({"Shop_IngameObj//Leave"})) return leave;
    const auto firstAnswer = engine::FindComponent<commands::HintedChoice>();
    const auto point = firstAnswer ? drive::TapPoint(firstAnswer->GetObject()) : std::nullopt;
    // A hinted choice that cannot be tapped yet also falls through to the backdrop.
    return point ? point : StoryPoint();
}

}  // namespace quillmere::test
