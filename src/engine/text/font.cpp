/*
 * Finds one of the four fonts by building each and comparing its Name, so the spelling of the
 * names is settled there alone. Loading and parsing go through Named, which throws for an unknown
 * name.
 */
#include "engine/text/font.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/strings.h"

namespace quillmere::engine {

std::optional<Font> Font::Find(std::string_view name) {
    for (const Family family : {Family::Sans, Family::Serif}) {
        for (const bool bold : {false, true}) {
            const Font font(family, bold);
            if (EqualsIgnoreCase(font.Name(), TrimView(name))) return font;
        }
    }
    return std::nullopt;
}

Font Font::Named(std::string_view name) {
    if (auto font = Find(name)) return *font;
    throw std::runtime_error(fmt::format(
        "There is no font \"{}\"; the fonts are sans, sans-bold, serif and serif-bold.", name));
}

std::shared_ptr<Font> Font::Load(AssetFile file) {
    // The file's whole content is the font's name.
    return std::make_shared<Font>(Named(file.bytes));
}

std::string Font::Name() const {
    return fmt::format("{}{}", mFamily == Family::Sans ? "sans" : "serif", mBold ? "-bold" : "");
}

void ParseValue(std::string_view text, Font& value) {
    value = Font::Named(text);
}

void ParseValue(std::string_view text, std::optional<Font>& value) {
    // Only truly empty text means none; a misspelt name still throws.
    value = text.empty() ? std::nullopt : std::optional(Font::Named(text));
}

}  // namespace quillmere::engine
