#pragma once

#include <optional>
#include <string>

#include "engine/text/input_field.h"

namespace quillmere::ui {

/// A text field whose placeholder goes away as soon as it is selected.
class UGUIInputField final : public engine::InputField {
public:
    void OnSelect() override;
    void OnDeselect() override;

private:
    void OnDisable() override;
    void RestorePlaceholder();

    /// Held while the field is selected.
    std::optional<std::string> mPlaceholderText;
};

}  // namespace quillmere::ui
