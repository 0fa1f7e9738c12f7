#pragma once

#include "engine/anim/ease.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class ContentSizeFitter;
}

namespace quillmere::popups {

/// A list row that unfolds to its text: the body grows to what its fitter asks while the text
/// stretches out of nothing, and folding runs the same way back. The notice list and the ending
/// collection share it.
struct Unfolding {
    engine::Ref<engine::Object> body;
    engine::Ref<engine::Object> text;
    engine::Ref<engine::ContentSizeFitter> fitter;
    engine::Vec2 scaleClose{1, 0};
    engine::Vec2 scaleOpen{1, 1};
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::OutQuad;
};

/// Starts the motion, stopping one still running. The fitter is off while it runs, and on again
/// at its end only when the row stays open.
void Unfold(const engine::Component& owner, const Unfolding& row, bool open);

}  // namespace quillmere::popups
