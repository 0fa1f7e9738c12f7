#pragma once

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::test {

// The player's finger. Points are screen pixels from the lower left. Each of these runs the frames
// that the world needs to see it, and goes through real hit testing.

engine::Vec2 CentreOf(const engine::Ref<engine::Object>& object);

void PressAt(engine::Vec2 point, int finger = 0);
void MoveTo(engine::Vec2 point, int finger = 0);
void ReleaseAt(engine::Vec2 point, int finger = 0);

void Tap(engine::Vec2 point);
/// Taps the middle of the object, which reaches whatever is in front there.
void Tap(const engine::Ref<engine::Object>& object);
/// Presses, moves evenly over that many frames, and releases.
void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);
/// Positive notches scroll towards the top.
void Wheel(engine::Vec2 point, float notches);
void PressBack();

}  // namespace quillmere::test
