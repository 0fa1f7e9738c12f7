#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/system_language.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::ui {

/// Turns the keys in a text into the player's language: `Translate("{ok}")`. An unknown key, and
/// so a "{0}", stays as it is.
class TextTranslator {
public:
    using Handler = std::function<std::string(engine::SystemLanguage, std::string_view)>;

    static void SetTranslateHandler(Handler handler);

    /// The service language; the session store's `language` is this one. It is kept in the
    /// preferences, and starts as Korean on a Korean device and as English on any other.
    static engine::SystemLanguage CurrentLanguage();
    static void SetCurrentLanguage(engine::SystemLanguage language);

    /// Without a handler these log an error and give the empty text.
    static std::string Translate(std::string_view content);
    static std::string Translate(engine::SystemLanguage targetLanguage, std::string_view content);
    /// Replaces a label's text by its translation.
    static void Translate(engine::Text& label);
    static void Translate(engine::Text& label, engine::SystemLanguage targetLanguage);
};

}  // namespace quillmere::ui
