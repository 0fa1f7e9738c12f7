#pragma once

#include "engine/base/math.h"

namespace quillmere::engine {

class Material;

/// Whether the glints of a `Ulvo/Gloss` material, with the values it has now, light any pixel of
/// `uv` (a rectangle of the picture's uv): they lie within about 37 degrees of `_Angle` and of its
/// opposite, about the middle of the uv square, and nowhere while `_Color` is clear.
bool GlintLights(const Material& gloss, const Rect& uv);

}  // namespace quillmere::engine
