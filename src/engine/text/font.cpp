#include "engine/text/font.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/strings.h"

namespace quillmere::engine {

std::shared_ptr<Font> Font::Find(std::string_view name) {
    for (const Family family : {Family::Sans, Family::Serif}) {
        for (const bool bold : {false, true}) {
            const Font font(family, bold);
            if (EqualsIgnoreCase(font.Name(), TrimView(name))) return std::make_shared<Font>(font);
        }
    }
    return nullptr;
}

std::shared_ptr<Font> Font::Named(std::string_view name) {
    if (auto font = Find(name)) return font;
    throw std::invalid_argument(fmt::format(
        "There is no font \"{}\"; the fonts are sans, sans-bold, serif and serif-bold.", name));
}

std::string Font::Name() const {
    return fmt::format("{}{}", mFamily == Family::Sans ? "sans" : "serif", mBold ? "-bold" : "");
}

}  // namespace quillmere::engine
