/*
 * Both components pass a stored string through TextTranslator and write the result to the label on
 * their own object when they start; SetString does so again on each UpdateString call.
 */
#include "ui/text/label_translators.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {

QM_COMPONENT(LocalizationReplacer);
QM_COMPONENT(SetString);

void LocalizationReplacer::Describe(engine::Schema<LocalizationReplacer>& s) {
    QM_FIELD(id);
}

void LocalizationReplacer::OnStart() {
    const std::string translated = TextTranslator::Translate("{" + id + "}");
    if (const auto label = GetComponent<engine::Text>()) {
        // An empty translation leaves the bare id on screen.
        label->SetStyledText(translated.empty() ? id : translated);
    }
}

void SetString::Describe(engine::Schema<SetString>& s) {
    QM_FIELD(replaceText);
    QM_METHOD(UpdateString);
}

void SetString::UpdateString() {
    GetComponent<engine::Text>()->SetStyledText(TextTranslator::Translate(replaceText));
}

}  // namespace quillmere::ui
