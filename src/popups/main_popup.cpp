/*
 * Gives the lobby's canvas its camera on each enabling, answers for the Lobby panel with its own
 * object, and opens the PopupResDelete popup.
 */
#include "popups/main_popup.h"

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"
#include "session/delivery/popup_res_delete.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(MainPopup);

void MainPopup::Describe(Schema<MainPopup>& s) {
    s.Base<PopupManager>();
    QM_FIELD(mCanvas);
}

void MainPopup::OnEnable() {
    // Without an object of this name the canvas keeps its camera.
    if (const Ref<Object> camera = FindObject("Camera_Main")) {
        mCanvas->SetWorldCamera(camera->GetComponent<Camera>());
    }
}

Ref<Object> MainPopup::PanelFor(core::Panel panel) const {
    // Any other panel gets an empty reference.
    return panel == core::Panel::Lobby ? Ref<Object>(&GetObject()) : Ref<Object>();
}

Ref<core::UILayer> MainPopup::OpenResDeletePopup() {
    return OpenPopup(Provide<session::PopupResDelete>()->GetObject());
}

}  // namespace quillmere::popups
