#pragma once

#include <string>
#include <string_view>

namespace quillmere::ui {

/// Korean particles take one of two forms, after the sound that ends the word before them. Texts
/// that have names put into them carry both, as in "(이)가".
class Korean {
public:
    class Josa {
    public:
        std::string Replace(std::string_view src) const;

        /// Whether `ch` is a Hangul syllable with a final consonant.
        static bool HasJong(char32_t ch);
        /// The same, but false for the final ㄹ.
        static bool HasJongExceptRieul(char32_t ch);
    };

    /// Picks the right form of every such particle. Run it after the names are in the text.
    static std::string ReplaceJosa(std::string_view src) { return Josa().Replace(src); }
};

}  // namespace quillmere::ui
