#pragma once

#include "engine/base/math.h"

namespace quillmere::classic {

/// The smallest rectangle that covers both.
inline engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

}  // namespace quillmere::classic
