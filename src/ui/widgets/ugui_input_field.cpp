#include "ui/widgets/ugui_input_field.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(UGUIInputField);

void UGUIInputField::OnSelect() {
    InputField::OnSelect();
    if (!Placeholder() || mPlaceholderText) return;
    mPlaceholderText = Placeholder()->GetSourceText();
    Placeholder()->SetText("");
}

void UGUIInputField::OnDeselect() {
    InputField::OnDeselect();
    RestorePlaceholder();
}

void UGUIInputField::OnDisable() {
    InputField::OnDisable();
    RestorePlaceholder();
}

void UGUIInputField::RestorePlaceholder() {
    const auto text = std::exchange(mPlaceholderText, std::nullopt);
    if (text && Placeholder()) Placeholder()->SetLocalizedText(*text);
}

}  // namespace quillmere::ui
