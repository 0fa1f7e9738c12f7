/*
 * Computes easing curves from one formula per family, the ease-in. `Eased` handles the ends and
 * the plain cases, splits the enum value into family and direction, and derives the out and in-out
 * curves by mirroring and halving.
 */
#include "engine/anim/ease.h"

#include <cmath>
#include <numbers>

namespace quillmere::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// `Ease` lists each family as in, out, in-out, in this order.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

// Four parabolas that meet at 1. The second spans 1/2.75 to 2/2.75, with its low point of 0.75 at
// 1.5/2.75.
float BounceOut(float t) {
    const auto arc = [t](float middle, float floor) {
        const float offset = t - middle / 2.75f;
        return 7.5625f * offset * offset + floor;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float EaseIn(Family family, float t, float overshoot) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
        case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
    // Written so that NaN gives 0 too. The ends are pinned since some curves miss them: Expo at 0
    // would be 2^-10.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;

    // InOutCubic has index 8: 8 / 3 = 2 is Cubic, and 8 % 3 = 2 is in-out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return EaseIn(family, t, overshoot);
    if (index % 3 == 1) return 1 - EaseIn(family, 1 - t, overshoot);

    // Each half covers half the way, so it swings further to overshoot as much.
    overshoot *= 1.525f;
    return t < 0.5f ? EaseIn(family, 2 * t, overshoot) / 2
                    : 1 - EaseIn(family, 2 - 2 * t, overshoot) / 2;
}

}  // namespace quillmere::engine
