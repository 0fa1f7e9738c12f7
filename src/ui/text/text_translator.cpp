/*
 * Finds the player's language in the preferences and passes texts, with that language, to a
 * handler kept per world. The handler must be set before the first translation. Setting it also
 * connects the engine's localizer, whose texts then take the same path.
 */
#include "ui/text/text_translator.h"

#include "core/prefs/security_player_prefs.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/text/localizer.h"
#include "engine/text/text.h"

namespace quillmere::ui {
namespace {

constexpr std::string_view kLanguageKey = "quillmere_language";
constexpr int kNoLanguage = -1;

engine::WorldLocal<TextTranslator::Handler> sTranslateHandler;

}  // namespace

void TextTranslator::SetTranslateHandler(Handler handler) {
    sTranslateHandler = std::move(handler);
    // The language is looked up at every call, so the localizer needs no new translator when it
    // changes.
    engine::Localizer::Current().SetTranslator(
        [](std::string_view content) { return Translate(content); });
}

engine::SystemLanguage TextTranslator::CurrentLanguage() {
    using enum engine::SystemLanguage;
    const int stored = core::SecurityPlayerPrefs::GetInt(kLanguageKey, kNoLanguage);
    if (stored != kNoLanguage) return static_cast<engine::SystemLanguage>(stored);

    const auto chosen = engine::Localizer::Current().DeviceLanguage() == Korean ? Korean : English;
    // The first choice is stored at once, so a later change of the device language no longer
    // affects it.
    core::SecurityPlayerPrefs::SetInt(kLanguageKey, static_cast<int>(chosen));
    return chosen;
}

void TextTranslator::SetCurrentLanguage(engine::SystemLanguage language) {
    // Stored before the refresh, so that any translation the refresh brings about already reads
    // the new language.
    core::SecurityPlayerPrefs::SetInt(kLanguageKey, static_cast<int>(language));
    engine::Localizer::Current().Refresh();
}

std::string TextTranslator::Translate(std::string_view content) {
    return Translate(CurrentLanguage(), content);
}

std::string TextTranslator::Translate(engine::SystemLanguage targetLanguage,
                                      std::string_view content) {
    if (*sTranslateHandler) return (*sTranslateHandler)(targetLanguage, content);
    engine::LogError("TranslateHandler is not set.");
    return {};
}

void TextTranslator::Translate(engine::Text& label) {
    Translate(label, CurrentLanguage());
}

void TextTranslator::Translate(engine::Text& label, engine::SystemLanguage targetLanguage) {
    label.SetText(Translate(targetLanguage, label.GetSourceText()));
}

}  // namespace quillmere::ui
