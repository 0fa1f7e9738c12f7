#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "ui/text/text_translator.h"

/// Values as the player reads them.
namespace quillmere::ui {

/// Translates a text and then fills its "{0}" places, so that no value is taken for a text key:
/// `Phrase("{game_reward_count}", gems)`.
template <class... Values>
std::string Phrase(std::string_view text, const Values&... values) {
    return engine::Format(TextTranslator::Translate(text), values...);
}

/// A text delivered by the server that names an amount as "{0}". One that is not a sound pattern
/// (a stray brace) is shown as it stands, rather than leaving its row half filled.
template <class Amount>
std::string WithAmount(const std::string& text, const Amount& amount) {
    if (text.find('{') == std::string::npos) return text;
    try {
        return engine::Format(text, amount);
    } catch (const engine::FormatError&) {
        return text;
    }
}

/// A balance or a price: "1,250".
inline std::string AmountText(std::int64_t amount) {
    return engine::FormatNumber(amount, "#,##0");
}

}  // namespace quillmere::ui
