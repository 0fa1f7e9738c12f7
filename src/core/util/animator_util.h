#pragma once

#include <string_view>

#include "engine/anim/animator.h"

namespace quillmere::core {

namespace AnimatorUtil {

/// 0 when the animator has no such clip.
inline float GetAnimationLength(const engine::Animator& animator, std::string_view animationName) {
    return animator.ClipLength(animationName);
}

}  // namespace AnimatorUtil

/// A missing animator or layer is not playing; a looping state always is.
namespace AnimatorEx {

inline bool IsPlaying(const engine::Ref<engine::Animator>& animator, int layerIndex) {
    return animator && animator->IsPlaying(layerIndex);
}

inline bool IsPlaying(const engine::Ref<engine::Animator>& animator, std::string_view layerName) {
    return animator && animator->IsPlaying(animator->LayerIndex(layerName));
}

}  // namespace AnimatorEx
}  // namespace quillmere::core
