/*
 * Runs a game in which each press moves a gauge by a fixed step towards full or, for a row that
 * starts full, towards empty. SetGame turns the row's numbers into the signed steps mIncrease and
 * mDecrease, so SetGuage serves taps and drain alike in both directions. StartGame begins the loop
 * that reads the pointer, and GuageCheck begins the drain beside it. EndCheck declares success
 * after a tap, while the clock running out declares failure. Both stop the tap loop themselves,
 * because it does not look at mProgressType; the drain does.
 */
#include "story/commands/minigame/interaction_tap.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background_panel.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

// A filled gauge shows its particle between these fills, so it is hidden when the gauge is empty
// or full.
constexpr float kParticleFrom = 0.01f;
constexpr float kParticleTo = 0.99f;
constexpr float kSlicedParticleWidth = 20;

bool IsZeroOrUnset(int cell) {
    return cell == 0 || cell == tables::kNotSetNumber;
}

}  // namespace

QM_COMPONENT(InteractionTap);

void InteractionTap::Describe(Schema<InteractionTap>& s) {
    s.Base<InteractionObj>();
    QM_FIELD(mGuageMask);
    QM_FIELD(mGuageParticle);
    QM_FIELD(mTouchParticle);
    QM_FIELD(mCountText);
    QM_FIELD(mBgObject);
    QM_METHOD(SetCountDown);
    QM_METHOD(SetCountDownText);
    QM_METHOD(StartGame);
    QM_METHOD(GuageCheck);
}

// With no image on the mask, or one of another type, both tests are false: SetGuage then returns
// early and EndCheck finds nothing complete.
bool InteractionTap::IsFilled() const {
    return mGuageMaskImage && mGuageMaskImage->GetImageType() == ImageType::Filled;
}

bool InteractionTap::IsSliced() const {
    return mGuageMaskImage && mGuageMaskImage->GetImageType() == ImageType::Sliced;
}

Task<> InteractionTap::SetGame(ScriptRow row) {
    co_await InteractionObj::SetGame(row);
    if (mBgObject) {
        const auto& scene = **classic::Scene_Story::mSceneStory;
        if (const auto panel = scene.GetStoryEvent(Enums::eStoryPrefabType::BackgroundPanel)) {
            mBgObject->GetTransform().SetLocalScale(panel->GetTransform().LocalScale());
        }
    }
    // An unset time is no limit, as in the explore game: -2 would lose at once.
    mPlayTime = IsZeroOrUnset(row->Int_1) ? 0 : static_cast<float>(row->Int_1);
    Set_Time(mPlayTime != 0);
    if (mPlayTime != 0 && mTimeText) mTimeText->SetText(TimeFigure(mPlayTime));
    Set_Life();

    // Zero or unset in Int_6 starts the gauge empty, to be filled; another value starts it full,
    // to be emptied.
    mDefault = IsZeroOrUnset(row->Int_6);
    mGuageMaskImage = mGuageMask->GetComponent<Image>();
    mBaseGuage = mCurGuage = mGuageMask->GetTransform().Size();
    if (mDefault) mCurGuage.x = 0;
    mGuageParticlePosition = mGuageParticle->GetTransform().AnchoredPosition();
    const float taps = static_cast<float>(row->Int_4);
    if (IsFilled()) {
        mGuageMaskImage->SetFillAmount(mDefault ? 0 : 1);
        // One tap's share of the gauge, negative when emptying. With Int_4 at 20 a filled gauge
        // moves by 0.05, and a sliced one 400 wide by 20 units.
        mIncrease = (mDefault ? 1 : -1) / taps;
    } else if (IsSliced()) {
        mGuageMask->GetTransform().SetSize(mCurGuage);
        // The template places the particle for a full gauge, so it is shifted back by the width
        // still missing.
        PlaceParticle(mGuageParticlePosition.x + mCurGuage.x - mBaseGuage.x, false);
        mIncrease = (mDefault ? mBaseGuage.x : -mBaseGuage.x) / taps;
    }
    // Int_5 is the drain per second in taps: 2 with a step of 0.05 gives -0.1. A value of 0 or -2
    // gives no step against the taps, and GuageCheck then starts no drain.
    mDecrease = -(mIncrease * static_cast<float>(row->Int_5));
    mHasAction = mAnimator && mAnimator->HasParameter("Action");
}

void InteractionTap::PlaceParticle(float x, bool shown) {
    mGuageParticle->GetTransform().SetAnchoredPosition({x, mGuageParticlePosition.y});
    mGuageParticle->SetActive(shown);
}

void InteractionTap::SetCountDown() {
    if (mAnimator) mAnimator->SetTrigger("CountDown");
}

void InteractionTap::SetCountDownText(int count) {
    if (mCountText) mCountText->SetText(std::to_string(count));
}

void InteractionTap::StartGame() {
    // Two loops at once would count each press twice.
    mGameLogicCo.Stop();
    mGameLogicCo = StartTask(GameLogic());
}

Task<> InteractionTap::GameLogic() {
    while (true) {
        const Input& input = Input::Current();
        if (input.PointerWentDown()) {
            if (mTouchParticle) {
                // Hidden while it is moved, then shown again at the pointer. The canvas matrix is
                // inverted to turn the screen position into a world one.
                mTouchParticle->SetActive(false);
                if (const auto canvas = GetComponentInParent<Canvas>()) {
                    mTouchParticle->GetTransform().SetWorldPosition(
                        canvas->WorldToScreen().Inverse().Point(input.PointerPosition()));
                }
                mTouchParticle->SetActive(true);
            }
            if (mHasAction) mAnimator->SetTrigger("Action");
            // The gauge moves first, as EndCheck judges what it shows now.
            SetGuage(mIncrease);
            EndCheck();
        }
        co_await NextFrame();
    }
}

// Takes either sign. The particle follows the gauge's edge, and the animator's speed follows the
// progress when the template has no "Action" parameter.
void InteractionTap::SetGuage(float step) {
    if (IsFilled()) {
        mGuageMaskImage->SetFillAmount(mGuageMaskImage->FillAmount() + step);
        const float fill = mGuageMaskImage->FillAmount();
        mCurGuage = mBaseGuage * fill;
        PlaceParticle(mCurGuage.x + mGuageParticlePosition.x - mBaseGuage.x,
                      fill >= kParticleFrom && fill <= kParticleTo);
    } else if (IsSliced()) {
        // Held between 0 and the full width, in whole units: 390 of 400 plus a step of 20 stops at
        // 400.
        mCurGuage.x = std::nearbyint(std::clamp(mCurGuage.x + step, 0.0f, mBaseGuage.x));
        mGuageMask->GetTransform().SetSize(mCurGuage);
        const float width = mGuageMask->GetTransform().Size().x;
        PlaceParticle(mGuageParticlePosition.x + width - mBaseGuage.x,
                      width >= kSlicedParticleWidth);
    } else {
        return;
    }
    if (!mHasAction && mAnimator) {
        const float done = mBaseGuage.x > 0 ? mCurGuage.x / mBaseGuage.x : 0;
        // Runs from 1 at the start to 2 at the goal, in either direction: half way gives 1.5.
        mAnimator->SetSpeed(1 + (mDefault ? done : 1 - done));
    }
}

// Measured from the start, so a gauge to be emptied with 0.25 left gives 0.75.
float InteractionTap::Progress() const {
    const float done = IsFilled()         ? mGuageMaskImage->FillAmount()
                       : mBaseGuage.x > 0 ? mCurGuage.x / mBaseGuage.x
                                          : 0;
    return mDefault ? done : 1 - done;
}

// Called after taps and not from Drain, which moves the gauge away from the goal and so cannot
// complete it. A verdict already given is never replaced.
void InteractionTap::EndCheck() {
    if (mProgressType != ProgressType::None) return;
    bool complete = false;
    if (IsFilled()) {
        complete = mGuageMaskImage->FillAmount() == (mDefault ? 1.0f : 0.0f);
    } else if (IsSliced()) {
        const float width = mGuageMask->GetTransform().Size().x;
        complete = mDefault ? width >= mBaseGuage.x : width <= 0;
    }
    if (!complete) return;
    mGameLogicCo.Stop();
    Set_Progress(ProgressType::Success);
}

void InteractionTap::GuageCheck() {
    // The step must run against the goal: below zero when filling, above zero when emptying.
    const bool drainsBack = mDefault ? mDecrease < 0 : mDecrease > 0;
    if (!drainsBack || mGuageCheckCo) return;
    mGuageCheckCo = StartTask(Drain());
}

// Takes its first step at once, then one a second, and none while the gauge is back at its start.
// A verdict ends the loop.
Task<> InteractionTap::Drain() {
    while (mProgressType == ProgressType::None) {
        // A filled gauge keeps the size of its mask, so its fill tells how far it has come.
        const float away = IsFilled() ? mGuageMaskImage->FillAmount() * mBaseGuage.x
                                      : mGuageMask->GetTransform().Size().x;
        if (mDefault ? away > 0 : away < mBaseGuage.x) SetGuage(mDecrease);
        co_await Seconds(1);
    }
}

// Running out of time counts as Fail here, so the row's fail entry is used and not its time-over
// entry. The clock also stops when a verdict has come, and that one stands.
Task<> InteractionTap::PlayTimeCheckCoroutine() {
    co_await InteractionObj::PlayTimeCheckCoroutine();
    if (mProgressType != ProgressType::None) co_return;
    if (mTimeText) mTimeText->SetText("0.00");
    mGameLogicCo.Stop();
    Set_Progress(ProgressType::Fail);
}

Task<> InteractionTap::EndEvent() {
    // Success or Fail is not enough to let the row end: it waits for the server's answer or for
    // the game to give up.
    co_await Until([this] { return mProgressType == ProgressType::End || HasGivenUp(); });
}

}  // namespace quillmere::commands
