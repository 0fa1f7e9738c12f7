/*
 * From splits the text into tokens, each a known tag or a single UTF-16 unit, and builds the drawn
 * and the counted form side by side. Every unit added to richText gets an entry in bodyIndices, so
 * a drawn unit can be traced back to its counted character.
 */
#include "ui/text/refined_text.h"

#include <algorithm>
#include <array>

#include "engine/base/strings.h"
#include "engine/text/markup.h"

namespace quillmere::ui {
namespace {

constexpr std::array<std::u16string_view, 7> kTags = {u"b",     u"i",     u"size", u"color",
                                                      u"sound", u"speed", u"wait"};

bool IsStyleTag(const engine::MarkupTag& tag) {
    return std::ranges::find(engine::kStyleTags, tag.name) != engine::kStyleTags.end();
}

}  // namespace

RefinedText RefinedText::From(std::string_view text, bool readTags) {
    const std::u16string units = engine::ToUtf16(text);
    RefinedText result;
    std::u16string displayed;
    engine::MarkupReader reader(kTags);
    int colorDepth = 0;
    std::optional<engine::Color> color;

    for (std::u16string_view rest = units; !rest.empty();) {
        const auto tag = readTags ? reader.Read(rest) : std::nullopt;
        // A character outside the basic plane takes two units and so counts as two.
        const std::u16string_view token = rest.substr(0, tag ? tag->length : 1);
        rest.remove_prefix(token.size());

        // The escape stays in richText, for the generator to read, but gets no body character.
        if (!tag && token.front() == engine::kMarkupEscape && displayed.ends_with(u'<')) {
            // Drawn as nothing, and not typed.
            result.richText += token;
            result.bodyIndices.resize(result.richText.size(), -1);
        } else if (!tag) {
            if (token == u"\r") continue;
            result.richText += token;
            result.bodyIndices.push_back(static_cast<int>(displayed.size()));
            result.bodyTextCharacters.push_back({token.front(), colorDepth > 0, color});
            displayed += token;
        } else if (IsStyleTag(*tag)) {
            // The tag's units are filled up with -1: "<b>a</b>" gives three of them, then 0, then
            // four more. Typing tags reach no branch and vanish.
            result.richText += token;
            result.bodyIndices.resize(result.richText.size(), -1);
            if (tag->name != u"color") continue;
            // The depth outlasts an inner closing tag, so the text after it still counts as
            // uniquely coloured though its colour is empty.
            colorDepth += tag->closing ? -1 : 1;
            // A closing tag returns to the label's colour, even inside another colour tag.
            color = tag->closing ? std::nullopt : engine::Color::Parse(engine::ToUtf8(tag->value));
        }
    }
    result.refinedText = engine::ToUtf8(displayed);
    return result;
}

}  // namespace quillmere::ui
