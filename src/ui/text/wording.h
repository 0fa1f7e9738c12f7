#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/format.h"
#include "ui/text/text_translator.h"

/// Values as the player reads them.
namespace quillmere::ui {

/// Translates a text and then fills its "{0}" places, so that no value is taken for a text key:
/// `Phrase("{game_reward_count}", gems)`.
template <class... Values>
std::string Phrase(std::string_view text, const Values&... values) {
    return engine::Format(TextTranslator::Translate(text), values...);
}

/// A balance or a price: "1,250".
inline std::string AmountText(std::int64_t amount) {
    return engine::FormatNumber(amount, "#,##0");
}

}  // namespace quillmere::ui
