#pragma once

#include "engine/canvas/layout_element.h"

namespace quillmere::ui {

/// A fitter that glides to a new size instead of jumping. Only a change of height starts an
/// animation, which then follows both axes.
class AnimatedContentSizeFitter final : public engine::ContentSizeFitter {
public:
    QM_NESTED_ENUM(EaseType, Linear, InQuad, InCubic, InQuart, InQuint, InSine, InExpo, InCirc,
                   InElastic, InBack, InBounce, OutQuad, OutCubic, OutQuart, OutQuint, OutSine,
                   OutExpo, OutCirc, OutElastic, OutBack, OutBounce, InOutQuad, InOutCubic,
                   InOutQuart, InOutQuint, InOutSine, InOutExpo, InOutCirc, InOutElastic, InOutBack,
                   InOutBounce, Custom);

    static void Describe(engine::Schema<AnimatedContentSizeFitter>& s);

    bool isAnimationComplete() const { return !currentAnimation; }
    void CompleteImmediately();

    const engine::Curve& animationCurve() const { return _animationCurve; }
    /// Where the first animation after being shown starts, on the axes of preferred size.
    engine::Vec2 primarySize() const { return _primarySize; }
    /// The next animation starts from it.
    void SetPrimarySize(engine::Vec2 size);

    void SetLayout(int axis) override;
    float SizeAfterFitting(int axis) const override;

    EaseType easeType = EaseType::Linear;
    /// Shrinking plays the growth backwards.
    bool isMirrorMode = true;
    bool isReversed = false;
    bool isMirror = false;
    float duration = 1;

private:
    void OnCreate() override;
    void OnDisable() override;

    void FitAtOnce();
    void TakePrimarySize();
    engine::Task<> Animate();
    float Interpolate(float from, float to, float fraction) const;
    void Finish();

    engine::Curve _animationCurve;
    engine::Vec2 _primarySize{0};

    engine::Vec2 prevSize{0};
    engine::Vec2 nextSize{0};
    engine::TaskHandle currentAnimation;
    bool isPrimary = true;
};

}  // namespace quillmere::ui
