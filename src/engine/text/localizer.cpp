/*
 * Holds the current world's translator and has labels with keys rebuilt when it changes.
 */
#include "engine/text/localizer.h"

#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::engine {

Localizer& Localizer::Current() {
    return World::Current().Get<Localizer>();
}

void Localizer::SetTranslator(Translator translator) {
    mTranslator = std::move(translator);
    Refresh();
}

std::string Localizer::Translate(std::string_view text) const {
    return mTranslator ? mTranslator(text) : std::string(text);
}

void Localizer::Refresh() {
    // Raised before the labels are marked, so one that rebuilds sees the new number. Inactive
    // labels are marked too.
    ++mRevision;
    for (const Ref<Text>& label : FindComponents<Text>(Inactive::Include)) {
        if (label->HasKeys()) label->SetAllDirty();
    }
}

}  // namespace quillmere::engine
