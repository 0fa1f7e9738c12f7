/*
 * Runs a game in which a bar crosses a track and a touch must catch it at a target. A round goes
 * through SetTimingPoint, StartGame, TouchAction and EndCheck, and EndCheck either triggers
 * "GameStart" for another round or gives the verdict. SetTimingPoint has to come before StartGame,
 * because it measures the track width that PlaceBar multiplies by. The rounds share the tries left
 * and the hits so far, while mIsTouch belongs to a single run and ends it. The clock runs beside
 * all this and may declare time over.
 */
#include "story/commands/minigame/interaction_timing.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "ui/text/text_translator.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

constexpr float kShowSeconds = 0.05f;
constexpr float kHideSeconds = 0.1f;
// Bounds of the factor that Random_Shift puts on the speed: a speed of 0.4 becomes something
// between 0.2 and 0.8.
constexpr float kSlowest = 0.5f;
constexpr float kFastest = 2;

bool IsZeroOrUnset(int cell) {
    return cell == 0 || cell == tables::kNotSetNumber;
}

}  // namespace

QM_COMPONENT(InteractionTiming);

void InteractionTiming::Describe(Schema<InteractionTiming>& s) {
    s.Base<InteractionObj>();
    QM_FIELD(mTimingPoint);
    QM_FIELD(mTimingBar);
    QM_FIELD(mTimingBG);
    QM_FIELD(mTimingGauge);
    QM_FIELD(mTouchParticle);
    QM_FIELD(mMoveType);
    QM_FIELD(mShiftType);
    QM_FIELD(mAccelerationType);
    QM_FIELD(mTimingPointType);
    QM_FIELD(mTimingPointPostion);
    QM_FIELD(mTimingPointSizeX);
    QM_FIELD(mTimingBarOffset);
    QM_FIELD(mSpeed);
    QM_FIELD(mAccelerationPower);
    QM_METHOD(SetTimingPoint);
    QM_METHOD(StartGame);
    QM_METHOD(TouchAction);
    QM_METHOD(EndCheck);
}

// Int_2 gives the tries and Int_3 the hits needed. mLife has to be in place before Set_Life, which
// shows that many marks.
Task<> InteractionTiming::SetGame(ScriptRow row) {
    co_await InteractionObj::SetGame(row);
    // An unset time is no limit, as in the explore game: -2 would lose at once.
    mPlayTime = IsZeroOrUnset(row->Int_1) ? 0 : static_cast<float>(row->Int_1);
    mLife = row->Int_2;
    mSuccessCount = row->Int_3;
    if (mSuccessCountText) {
        mSuccessCountText->SetText(
            Format("{0} {1}", mSuccessCount, ui::TextTranslator::Translate("{GAME_7}")));
    }
    Set_Time(mPlayTime != 0);
    if (mPlayTime != 0 && mTimeText) mTimeText->SetText(TimeFigure(mPlayTime));
    Set_Life();
    mCurrentLife = mLife;
    mCurrentSuccessCount = 0;
}

// The alpha is set first, so the fade starts from nothing whatever an earlier fade has left. An
// object without a CanvasGroup gets one.
void InteractionTiming::FadeIn(Object& object, float seconds) {
    const auto group = object.GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(0);
    TweenFade(group, 1, seconds);
}

void InteractionTiming::FadeOut(Object& object, float seconds) {
    const auto group = object.GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(1);
    TweenFade(group, 0, seconds);
}

// Places the target for the coming round, at the template's fraction or at one drawn from the
// list.
void InteractionTiming::SetTimingPoint() {
    mTimingBGSizeX = mTimingBG->GetTransform().Size().x;
    Transform& point = mTimingPoint->GetTransform();
    point.SetSize({static_cast<float>(mTimingPointSizeX), point.Size().y});
    // The room left for the target to move in. On a track of 600 a target of 100 has 500, so the
    // fractions 0, 0.5 and 1 put it at x 50, 300 and 550, and it stays half its width away from
    // either end.
    const float free = mTimingBGSizeX - static_cast<float>(mTimingPointSizeX);
    float fraction = mTimingPointPostion;
    if (mTimingPointType == TimingPointType::Random_Position) {
        Random& random = World::Current().GetRandom();
        fraction =
            mTimingPointPositions[std::size_t(random.Range(0, int(mTimingPointPositions.size())))];
    }
    point.SetAnchoredPosition({static_cast<float>(mTimingPointSizeX) * 0.5f + fraction * free,
                               point.AnchoredPosition().y});
    mTimingPoint->SetActive(true);
    FadeIn(*mTimingPoint, kShowSeconds);
}

float InteractionTiming::BarX() const {
    return mTimingBar->GetTransform().AnchoredPosition().x;
}

float InteractionTiming::TargetX() const {
    return mTimingPoint->GetTransform().AnchoredPosition().x;
}

// Takes progress as a share of the track and holds it to 0 to 1, since the last step of RunOnce
// can pass 1. The trail, where there is one, is as wide as the bar has travelled.
void InteractionTiming::PlaceBar(float progress) {
    const float x = mTimingBGSizeX * std::clamp(progress, 0.0f, 1.0f);
    if (mTimingGauge) {
        Transform& trail = mTimingGauge->GetTransform();
        trail.SetSize({x, trail.Size().y});
    }
    Transform& bar = mTimingBar->GetTransform();
    bar.SetAnchoredPosition({x, bar.AnchoredPosition().y});
}

// Stops a run still going, so that two cannot move the same bar, and undoes what the last
// TouchAction left: the particle shown and the trail faded out.
void InteractionTiming::StartGame() {
    mGameLogicCo.Stop();
    if (mTouchParticle) mTouchParticle->SetActive(false);
    if (mTimingGauge) {
        Transform& trail = mTimingGauge->GetTransform();
        trail.SetSize({0, trail.Size().y});
        mTimingGauge->SetActive(true);
        mTimingGauge->GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
    }
    mCurrentFinalSpeed = mSpeed;
    if (mShiftType == ShiftType::Random_Shift) {
        // Drawn anew for each run and always from mSpeed, so the factors do not pile up over the
        // rounds.
        mCurrentFinalSpeed = mSpeed * World::Current().GetRandom().Range(kSlowest, kFastest);
    }
    // Must be cleared before the run starts: both kinds of run end on it, and TouchAction ignores
    // a touch while it is set.
    mIsTouch = false;
    PlaceBar(0);
    mTimingBar->SetActive(true);
    FadeIn(*mTimingBar, kShowSeconds);
    mGameLogicCo = StartTask(mMoveType == MoveType::PingPong ? RunBackAndForth() : RunOnce());
}

// Crosses the track once. Without acceleration a speed of 0.5 takes two seconds.
Task<> InteractionTiming::RunOnce() {
    const bool accelerates = mAccelerationType == AccelerationType::Increase_Velocity;
    float t = 0;
    while (true) {
        // A run that reaches the end is judged there.
        if (t >= 1 || mIsTouch) co_return TouchAction();
        t += GetTime().delta * mCurrentFinalSpeed;
        if (accelerates) t *= mAccelerationPower;
        PlaceBar(t);
        co_await EndOfFrame();
    }
}

// Goes to and fro until a touch and, unlike RunOnce, never judges the round by itself.
Task<> InteractionTiming::RunBackAndForth() {
    const bool accelerates = mAccelerationType == AccelerationType::Increase_Velocity;
    float t = 0;
    float direction = 1;
    for (bool first = true;; first = false) {
        // The first pass is left out because t starts at 0, which would turn the bar round before
        // it has moved.
        if (!first && (t >= 1 || t <= 0)) direction = -direction;
        if (mIsTouch) co_return;
        t += GetTime().delta * mCurrentFinalSpeed * direction;
        // On the way back the power divides, so that a power above 1 speeds the bar towards 0 as
        // well.
        if (accelerates) t = direction > 0 ? t * mAccelerationPower : t / mAccelerationPower;
        // Lands the bar exactly on an end, which the next pass takes as the sign to turn.
        t = std::clamp(t, 0.0f, 1.0f);
        PlaceBar(t);
        co_await EndOfFrame();
    }
}

// Judges the round, once for each run and not after a verdict. It uses up a try and starts the hit
// or miss animation, but leaves the verdict to EndCheck.
void InteractionTiming::TouchAction() {
    if (mIsTouch || mProgressType != ProgressType::None) return;
    mIsTouch = true;
    const float barX = BarX();
    const float pointX = TargetX();
    if (mTouchParticle) mTouchParticle->SetActive(true);
    FadeOut(*mTimingPoint, kHideSeconds);
    if (mTimingGauge) FadeOut(*mTimingGauge, kHideSeconds);
    FadeOut(*mTimingBar, kHideSeconds);

    const bool hit = pointX + static_cast<float>(mTimingBarOffset) <= barX &&
                     barX <= pointX + static_cast<float>(mTimingPointSizeX - mTimingBarOffset);
    // Taken before the try is used up, so it is the index of this try's mark: with 3 tries and 2
    // left it is 1, the second mark. The template may have fewer marks than tries, hence the range
    // check.
    const int used = mLife - mCurrentLife;
    if (used >= 0 && used < static_cast<int>(m_LifeList.size()))
        m_LifeList[std::size_t(used)].Set(hit);
    if (hit) ++mCurrentSuccessCount;
    --mCurrentLife;
    if (mAnimator) mAnimator->SetTrigger(hit ? "Success" : "Fail");

    const int needed = mSuccessCount - mCurrentSuccessCount;
    // Goes on while the tries left can still bring the hits needed. With 1 try left and 2 hits
    // needed the game is lost already. EndCheck applies the same rule, so change both together.
    const bool goesOn = mCurrentLife > 0 && needed > 0 && mCurrentLife >= needed;
    if (!goesOn) {
        // No time-over may follow the verdict.
        mTimeCheckCo.Stop();
        mTimeCheckCo = nullptr;
    }
}

// Success is tested first, so a last try that brings the last hit wins though no try is left. With
// 2 tries left and 1 hit needed, another round begins and no outcome is set.
void InteractionTiming::EndCheck() {
    const int needed = mSuccessCount - mCurrentSuccessCount;
    if (needed <= 0) {
        mGameLogicCo.Stop();
        Set_Progress(ProgressType::Success);
    } else if (mCurrentLife >= 1 && needed <= mCurrentLife) {
        if (mAnimator) mAnimator->SetTrigger("GameStart");
    } else {
        mGameLogicCo.Stop();
        Set_Progress(ProgressType::Fail);
    }
}

// Declares TimeOver, an outcome with its own entry in the row. From then on TouchAction ignores
// touches, as the progress is no longer None.
Task<> InteractionTiming::PlayTimeCheckCoroutine() {
    co_await InteractionObj::PlayTimeCheckCoroutine();
    if (mProgressType != ProgressType::None) co_return;
    if (mTimeText) mTimeText->SetText("0.00");
    mGameLogicCo.Stop();
    Set_Progress(ProgressType::TimeOver);
}

Task<> InteractionTiming::EndEvent() {
    // Holds the row past the verdict, until the server has answered or the game has given up.
    co_await Until([this] { return mProgressType == ProgressType::End || HasGivenUp(); });
}

}  // namespace quillmere::commands
