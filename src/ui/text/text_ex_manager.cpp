/*
 * Keeps one manager per world and, as it is created, picks from its listed properties the entry
 * for the player's language. What it hands out is a pointer into that list, so the list must not
 * change afterwards, and a later change of language does not move the choice.
 */
#include "ui/text/text_ex_manager.h"

#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {
namespace {

engine::WorldLocal<engine::Ref<TextExManager>> sInstance;

}  // namespace

QM_COMPONENT(TextExManager);

void TextExFontStyleProperty::Describe(engine::Schema<TextExFontStyleProperty>& s) {
    QM_FIELD(font);
    QM_FIELD(sizes);
}

void TextExLanguageProperty::Describe(engine::Schema<TextExLanguageProperty>& s) {
    QM_FIELD(language);
    QM_FIELD(useWordbreak);
    QM_FIELD(styleRegular);
    QM_FIELD(styleBold);
}

void TextExManager::Describe(engine::Schema<TextExManager>& s) {
    QM_FIELD(defaultLanguage);
    QM_FIELD(properties);
}

engine::Ref<TextExManager> TextExManager::instance() {
    return *sInstance;
}

void TextExManager::OnCreate() {
    if (instance()) return GetObject().Destroy();
    sInstance = this;

    const engine::SystemLanguage language = TextTranslator::CurrentLanguage();
    for (const TextExLanguageProperty& property : properties) {
        // The default language's entry is a fallback that the loop runs past: with the list
        // English, Korean and Korean wanted, Korean replaces it.
        if (property.language == language || property.language == defaultLanguage) {
            currentLanguageProperty = &property;
        }
        if (property.language == language) break;
    }
}

}  // namespace quillmere::ui
