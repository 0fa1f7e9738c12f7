#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "ui/text/text_map.h"

namespace quillmere::ui {

/// Holds the client's own texts for the whole run, and serves `TextTranslator` from them.
class TextContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<TextContainer>& s) {}
    static engine::Ref<TextContainer> instance();

    /// Adds the table of that name to what is loaded: a bundle's when there is one, else the
    /// built-in one. The task has started; poll or await it.
    engine::TaskHandle Load(std::string filename);
    /// Abandons a load that is waiting.
    void TerminateLoad() { _isCancelled = true; }
    /// Reads the built-in table "Language/<filename>" at once.
    void LoadBuiltIn(std::string_view filename);

    std::string convertKeyToString(engine::SystemLanguage targetLanguage,
                                   std::string_view content) const;

private:
    void OnCreate() override;
    void AdoptLanguageSetting();
    engine::Task<> LoadTable(std::string filename);
    void MapFile(engine::AssetSource& source, const std::string& path);

    /// Shared with the translator's handler, which outlives this component.
    std::shared_ptr<TextMap> _textMap = std::make_shared<TextMap>();
    bool _isCancelled = false;
};

}  // namespace quillmere::ui
