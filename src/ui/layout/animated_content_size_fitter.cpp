/*
 * Lets the base fitter find the target size, puts the old size back and glides from one to the
 * other in a task. `prevSize` and `nextSize` are the two ends of the glide, and `isPrimary` marks
 * that the next one starts from the primary size. While the task runs, SetLayout does nothing, and
 * the task itself fits again each frame to notice a target that has moved.
 */
#include "ui/layout/animated_content_size_fitter.h"

#include "engine/anim/ease.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

using namespace engine;

namespace {

using enum Ease;

/// In the order of `EaseType`.
constexpr std::array kEases{
    Linear,     InQuad,    InCubic,    InQuart,   InQuint,      InSine,    InExpo,     InCirc,
    InElastic,  InBack,    InBounce,   OutQuad,   OutCubic,     OutQuart,  OutQuint,   OutSine,
    OutExpo,    OutCirc,   OutElastic, OutBack,   OutBounce,    InOutQuad, InOutCubic, InOutQuart,
    InOutQuint, InOutSine, InOutExpo,  InOutCirc, InOutElastic, InOutBack, InOutBounce};

bool SameSize(Vec2 a, Vec2 b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y);
}

}  // namespace

QM_COMPONENT(AnimatedContentSizeFitter);

void AnimatedContentSizeFitter::Describe(Schema<AnimatedContentSizeFitter>& s) {
    s.Base<ContentSizeFitter>();
    s.Field("_easeType", &AnimatedContentSizeFitter::easeType);
    s.Field("_isMirrorMode", &AnimatedContentSizeFitter::isMirrorMode);
    s.Field("_isReversed", &AnimatedContentSizeFitter::isReversed);
    s.Field("_isMirror", &AnimatedContentSizeFitter::isMirror);
    s.Field("_duration", &AnimatedContentSizeFitter::duration);
    QM_FIELD(_animationCurve);
    QM_FIELD(_primarySize);
}

void AnimatedContentSizeFitter::OnCreate() {
    if (isPrimary) TakePrimarySize();
    prevSize = nextSize = GetTransform().SizeDelta();
}

// The task is stopped before the fit, so that it cannot write a size of its own afterwards.
// `prevSize` is left as it was, which is how SetLayout later recognises a glide that was cut
// short.
void AnimatedContentSizeFitter::OnDisable() {
    currentAnimation.Stop();
    isPrimary = true;
    FitAtOnce();
    ContentSizeFitter::OnDisable();
}

void AnimatedContentSizeFitter::SetPrimarySize(Vec2 size) {
    _primarySize = size;
    isPrimary = true;
}

// Calls the base directly, because the override here returns early during an animation and may
// start one otherwise. Width comes first, since a preferred height can depend on it.
void AnimatedContentSizeFitter::FitAtOnce() {
    ContentSizeFitter::SetLayout(0);
    ContentSizeFitter::SetLayout(1);
}

void AnimatedContentSizeFitter::TakePrimarySize() {
    Vec2 size = GetTransform().SizeDelta();
    if (HorizontalFit() == FitMode::PreferredSize) size.x = _primarySize.x;
    if (VerticalFit() == FitMode::PreferredSize) size.y = _primarySize.y;
    GetTransform().SetSizeDelta(size);
}

// Foretells what SetLayout will leave behind: a width jumps unless a glide is running, while a
// height keeps its present size until the animation moves it.
float AnimatedContentSizeFitter::SizeAfterFitting(int axis) const {
    const bool jumps = !IsActive() || (axis == 0 && !currentAnimation);
    return jumps ? FittedSize(axis) : GetTransform().Size()[axis];
}

void AnimatedContentSizeFitter::SetLayout(int axis) {
    if (currentAnimation) return;
    const float heightBefore = GetTransform().SizeDelta().y;
    ContentSizeFitter::SetLayout(axis);
    if (axis == 0 || !IsActive()) return;

    nextSize = GetTransform().SizeDelta();
    // A box hidden in mid-growth jumped to its size; shown again, it grows from its start anew.
    const bool replays = isPrimary && !Approximately(heightBefore, prevSize.y);
    // Hidden while growing from 100 to 300, the box stands at 300 with `prevSize.y` still 100, so
    // it replays although the fit changes nothing. After a finished glide both are 300 and the
    // sizes are merely noted.
    if (Approximately(heightBefore, nextSize.y) && !replays) {
        prevSize = nextSize;
        return;
    }
    // The jump is undone. A width that is not fitted belongs to someone else, and stays.
    const bool fitsWidth = HorizontalFit() != FitMode::Unconstrained;
    // The pass for axis 0 has already overwritten the width, so the old one comes from `prevSize`;
    // the old height was read above, before the fit.
    prevSize = {fitsWidth ? prevSize.x : nextSize.x, heightBefore};
    GetTransform().SetSizeDelta(prevSize);
    currentAnimation = StartTask(Animate());
}

Task<> AnimatedContentSizeFitter::Animate() {
    Transform& transform = GetTransform();
    // Clears the mark as it reads it, so that later glides start from the size the box really has.
    if (std::exchange(isPrimary, false)) {
        TakePrimarySize();
        prevSize = transform.SizeDelta();
    }
    if (SameSize(prevSize, nextSize)) co_return;

    Vec2 current = prevSize;
    // With a duration of zero or less the loop is skipped and Finish sets the target at once.
    for (float timer = 0; timer < duration;) {
        co_await EndOfFrame();
        FitAtOnce();
        if (!SameSize(transform.SizeDelta(), nextSize)) {
            // A moved target starts a full new glide from where the box is now: if it has reached
            // 200 on the way from 100 to 300 and the target becomes 400, it goes from 200 to 400
            // over the whole duration.
            timer = 0;
            prevSize = current;
            nextSize = transform.SizeDelta();
        }
        timer += GetTime().delta;
        const float fraction = Clamp01(timer / duration);
        current = glm::roundEven(Vec2(Interpolate(prevSize.x, nextSize.x, fraction),
                                      Interpolate(prevSize.y, nextSize.y, fraction)));
        transform.SetSizeDelta(current);
    }
    Finish();
}

float AnimatedContentSizeFitter::Interpolate(float from, float to, float fraction) const {
    // Going backwards flips both time and result. With InQuad, shrinking from 300 to 100 at
    // fraction 0.25 eases 0.75 to 0.5625, flips it to 0.4375 and gives 212.5, the height that
    // growing has at 0.75. A set `isReversed` or `isMirror` cancels its flip.
    const bool backwards = isMirrorMode && to < from;
    const float time = isReversed != backwards ? 1 - fraction : fraction;
    // `Custom` has no entry in `kEases`, so it must be handled before the lookup. The clamp keeps
    // eases that overshoot, such as the back and elastic ones, between the two sizes.
    const float eased = Clamp01(easeType == EaseType::Custom
                                    ? _animationCurve.Evaluate(time)
                                    : Eased(kEases.at(static_cast<std::size_t>(easeType)), time));
    return Lerp(from, to, isMirror != backwards ? 1 - eased : eased);
}

void AnimatedContentSizeFitter::CompleteImmediately() {
    if (!currentAnimation) return;
    currentAnimation.Stop();
    Finish();
}

void AnimatedContentSizeFitter::Finish() {
    // Equal ends tell SetLayout that nothing is left to replay.
    prevSize = nextSize;
    GetTransform().SetSizeDelta(nextSize);
}

}  // namespace quillmere::ui
