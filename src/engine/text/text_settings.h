#pragma once

#include <limits>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/canvas/layout.h"
#include "engine/text/font.h"

namespace quillmere::engine {

QM_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);
QM_ENUM(HorizontalWrapMode, Wrap, Overflow);
/// `Truncate` leaves out the lines that do not fit, but never the first.
QM_ENUM(VerticalWrapMode, Truncate, Overflow);

/// Everything but the text itself that decides how it is laid out. Lengths are in label units.
struct TextSettings {
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    Font font;
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    Color color;
    /// Multiplies the distance between baselines.
    float lineSpacing = 1;
    bool richText = true;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    /// Takes the largest size from `minFontSize` to `maxFontSize` at which the text fits the
    /// extents.
    bool bestFit = false;
    int minFontSize = 12;
    /// 0 stands for `fontSize`.
    int maxFontSize = 0;

    /// The box, and where in it the origin lies. An unbounded side is as long as the text.
    Vec2 extents{kUnbounded};
    Vec2 pivot{0, 1};
    /// Pixels for each label unit.
    float scaleFactor = 1;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace quillmere::engine
