#pragma once

#include "engine/base/math.h"

namespace quillmere::engine {

/// The display of the current world, in pixels from the lower-left corner. The host sets it;
/// without a host it is 720 x 1280 and safe all over.
class Screen {
public:
    static int Width();
    static int Height();
    static Vec2 Size();
    /// The part that no notch or gesture bar covers.
    static Rect SafeArea();

    static void SetSize(int width, int height);
    /// The covered margins at the top and the bottom; they survive a change of size.
    static void SetUnsafeMargins(int top, int bottom);
};

}  // namespace quillmere::engine
