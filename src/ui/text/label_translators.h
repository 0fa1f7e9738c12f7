#pragma once

#include <string>

#include "engine/scene/component.h"

// A label translates the keys of its own template text. These two overwrite, when they start,
// whatever their label shows by then.
namespace quillmere::ui {

/// Shows the text of one key, given without braces.
class LocalizationReplacer final : public engine::Component {
public:
    static void Describe(engine::Schema<LocalizationReplacer>& s);

    std::string id;

private:
    void OnStart() override;
};

/// Shows a text with keys in braces.
class SetString final : public engine::Component {
public:
    static void Describe(engine::Schema<SetString>& s);

    void UpdateString();

    std::string replaceText;

private:
    void OnStart() override { UpdateString(); }
};

}  // namespace quillmere::ui
