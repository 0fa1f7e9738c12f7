#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/text/text_generator.h"

namespace quillmere::ui {

/// What happens to a punctuation mark that overflows its line. With `None` it starts the next
/// line, with `Allow` it stays past the edge, and with `Drop` it takes the character before it
/// along.
QM_ENUM(LineFeedException, None, Allow, Drop);

/// A text with its lines spelled out.
struct LayoutText {
    static LayoutText Unchanged(std::u16string_view text);

    std::u16string text;
    /// For each unit, its index in the source; -1 for an inserted line feed.
    std::vector<int> sources;
};

/// Breaks lines before whichever character crosses the right edge. `characters` are those of
/// `text` laid out without wrapping from x = 0; `left` and `right` are the box's edges in pixels.
/// A character wider than the box ends the text.
LayoutText BreakAtAnyCharacter(std::u16string_view text,
                               std::span<const engine::TextGenerator::Character> characters,
                               float left, float right, LineFeedException exception);

}  // namespace quillmere::ui
