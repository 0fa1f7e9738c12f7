/*
 * Registers the clickable control and the pointer trigger with their event fields; a direct press
 * and a pointer click share one path, which invokes the event only while the control accepts
 * input.
 */
#include "engine/canvas/button.h"

#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(Button);

void Button::Describe(Schema<Button>& s) {
    s.Base<Selectable>();
    QM_FIELD(onClick);
}

Button::Button() {
    SetPressScale(kUsualPressScale);
}

void Button::Press() {
    if (AcceptsInput()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent&) {
    Press();
}

QM_COMPONENT(PointerTrigger);

void PointerTrigger::Describe(Schema<PointerTrigger>& s) {
    QM_FIELD(onDown);
    QM_FIELD(onUp);
    QM_FIELD(onExit);
}

}  // namespace quillmere::engine
