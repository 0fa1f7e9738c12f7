#pragma once

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/gfx/mesh.h"

namespace quillmere::engine {

class Sprite;

QM_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

/// Where a fill starts. `Radial90` takes a corner, the others a side.
QM_ENUM(FillOrigin, Bottom, Right, Top, Left, BottomLeft, TopLeft, TopRight, BottomRight);

/// How much of a filled image shows.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Bottom;
    float amount = 1;
    bool clockwise = true;
};

/// Nine patches. Borders are `borderScale` times their native size, and shrink together where
/// the area is too small for them, so that round corners stay round.
void AddSlicedQuad(Mesh& mesh, Rect area, const Sprite& sprite, Color32 color, float borderScale,
                   bool fillCenter);

void AddFilledQuad(Mesh& mesh, Rect area, Rect uv, Color32 color, const Fill& fill);

}  // namespace quillmere::engine
