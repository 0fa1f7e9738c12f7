/*
 * Extends the engine's buttons and toggles: one button tints a whole group of graphics, two
 * controls carry a mark, and a component shows or hides objects along with a toggle.
 */
#include "ui/widgets/buttons.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(UGUIButton);

void UGUIButton::DoStateTransition(SelectionState state, bool instant) {
    const Ref<Graphic> target = TargetGraphic();
    // Without a target, while inactive, or with another kind of transition, the base class does
    // the work alone.
    if (!target || !IsActive() || GetTransition() != Transition::ColorTint) {
        return Button::DoStateTransition(state, instant);
    }
    // The search is not repeated once it has found something, so graphics added later stay
    // untinted.
    if (mGraphics.empty()) mGraphics = target->GetComponentsInChildren<Graphic>(Inactive::Include);
    for (const auto& graphic : mGraphics) {
        if (!graphic) continue;
        // An inactive graphic takes its colour at once instead of fading.
        const bool fades = !instant && graphic->IsActive();
        graphic->CrossFadeColor(Colors().Of(state), fades ? Colors().fadeDuration : 0);
    }
}

void UGUIButton::OnDisable() {
    Button::OnDisable();
    for (const auto& graphic : mGraphics) {
        // Resets the tint without a fade, so that a button hidden while pressed does not keep the
        // pressed colour.
        if (graphic) graphic->CrossFadeColor(Colors().Of(SelectionState::Normal), 0);
    }
}

QM_COMPONENT(MarkableButton);

void MarkableButton::Describe(Schema<MarkableButton>& s) {
    s.Base<Button>();
    QM_FIELD(mMarkToggle);
}

QM_COMPONENT(MarkableToggle);

void MarkableToggle::Describe(Schema<MarkableToggle>& s) {
    s.Base<Toggle>();
    QM_FIELD(mMarkToggle);
}

QM_COMPONENT(UGUIToggleObjects);

void UGUIToggleObjects::Describe(Schema<UGUIToggleObjects>& s) {
    QM_FIELD(active);
    QM_FIELD(deactive);
}

void UGUIToggleObjects::OnStart() {
    toggle = GetComponent<Toggle>();
    if (!toggle) return;
    toggle->onValueChanged.Add(*this, [this](bool state) { DoToggle(state); });
    // The listener hears only of changes, so the state at the start is applied by hand.
    DoToggle();
}

void UGUIToggleObjects::DoToggle() {
    if (toggle) DoToggle(toggle->IsOn());
}

void UGUIToggleObjects::DoToggle(bool state) {
    for (const auto& object : active) Set(object, state);
    for (const auto& object : deactive) Set(object, !state);
}

void UGUIToggleObjects::Set(const Ref<Object>& object, bool state) {
    if (object) object->SetActive(state);
}

}  // namespace quillmere::ui
