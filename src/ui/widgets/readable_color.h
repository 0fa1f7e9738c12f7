#pragma once

#include "engine/base/math.h"

namespace quillmere::ui {

/// How far apart two opaque colours are to the eye, from 1:1 (the same) to 21:1 (black on white).
float ContrastRatio(engine::Color a, engine::Color b);

/// The colour for text on a plate of `backing`: the palette's ink or paper, whichever stands out
/// more, and black or white where neither reaches the 4.5:1 that every text needs.
engine::Color ReadableOn(engine::Color backing);

}  // namespace quillmere::ui
