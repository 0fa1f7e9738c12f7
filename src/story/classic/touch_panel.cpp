/*
 * Switches the tap area on and off through its graphic's raycast flag, leaving the object active;
 * without a graphic it reads as off.
 */
#include "story/classic/touch_panel.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/schema.h"

namespace quillmere::classic {

QM_COMPONENT(TouchPanel);

void TouchPanel::Describe(engine::Schema<TouchPanel>& s) {
    QM_FIELD(btn);
    QM_METHOD(Click);
}

bool TouchPanel::isOn() const {
    return btn && btn->IsRaycastTarget();
}

void TouchPanel::SetState(bool on) {
    if (btn) btn->SetRaycastTarget(on);
}

}  // namespace quillmere::classic
