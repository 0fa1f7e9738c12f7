#pragma once

#include "engine/canvas/image.h"

namespace quillmere::ui {

/// Sets up the two half rings round an answer that is held to be taken, empty: the left one fills
/// from its right edge clockwise and the right one from its left edge the other way, so that they
/// mirror each other. A missing ring is passed over.
void SetUpPressGauges(const engine::Ref<engine::Image>& left,
                      const engine::Ref<engine::Image>& right);

/// Fills both rings to `amount`, from 0 to 1.
void FillPressGauges(const engine::Ref<engine::Image>& left,
                     const engine::Ref<engine::Image>& right, float amount);

}  // namespace quillmere::ui
