#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::ui {

/// A character that the typewriter counts.
struct BodyCharacter {
    char16_t ch = 0;
    /// It stands inside a colour tag.
    bool isUniqueColor = false;
    /// That tag's colour; none stands for the label's.
    std::optional<engine::Color> color;
};

/// A text as a script writes it, taken apart into what is counted and what is drawn.
struct RefinedText {
    /// Drops carriage returns and the typing tags "sound", "speed" and "wait".
    static RefinedText From(std::string_view text, bool readTags);

    /// The displayed characters only.
    std::string refinedText;
    std::vector<BodyCharacter> bodyTextCharacters;
    /// What the generator gets: the same with the style tags.
    std::u16string richText;
    /// For each unit of `richText`, its body character; -1 inside a tag.
    std::vector<int> bodyIndices;
};

}  // namespace quillmere::ui
