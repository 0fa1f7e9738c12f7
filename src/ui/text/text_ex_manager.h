#pragma once

#include <optional>
#include <vector>

#include "engine/base/system_language.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"

namespace quillmere::ui {

QM_ENUM(TextExDefaultFontStyle, Regular, Bold);

struct TextExFontStyleProperty {
    static void Describe(engine::Schema<TextExFontStyleProperty>& s);

    /// None leaves a label's own.
    std::optional<engine::Font> font;
    std::vector<int> sizes;
};

struct TextExLanguageProperty {
    static void Describe(engine::Schema<TextExLanguageProperty>& s);

    engine::SystemLanguage language = engine::SystemLanguage::Korean;
    bool useWordbreak = true;
    TextExFontStyleProperty styleRegular;
    TextExFontStyleProperty styleBold;
};

/// The fonts and sizes of each language, for the story labels that use the global font.
class TextExManager final : public engine::Component {
public:
    static void Describe(engine::Schema<TextExManager>& s);
    static engine::Ref<TextExManager> instance();

    /// None when neither the service language nor the default one is listed.
    const TextExLanguageProperty* CurrentLanguageProperty() const {
        return currentLanguageProperty;
    }

private:
    void OnCreate() override;

    engine::SystemLanguage defaultLanguage = engine::SystemLanguage::English;
    std::vector<TextExLanguageProperty> properties;
    const TextExLanguageProperty* currentLanguageProperty = nullptr;
};

}  // namespace quillmere::ui
