#pragma once

#include "engine/base/enum_names.h"

namespace quillmere::engine {

/// `Unset` stands for the default, `OutQuad`. Data may give an ease by its number.
QM_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
        OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo,
        OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack,
        OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// How far the `Back` eases go past their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Maps 0..1 to 0..1, exactly at both ends.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace quillmere::engine
