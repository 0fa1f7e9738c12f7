#include "popups/main_popup.h"

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(MainPopup);

void MainPopup::Describe(Schema<MainPopup>& s) {
    s.Base<PopupManager>();
    QM_FIELD(mCanvas);
    QM_FIELD(Popup_Notice);
    QM_FIELD(Popup_TitleDetail);
    QM_FIELD(Popup_ResDelete);
}

void MainPopup::OnEnable() {
    if (const Ref<Object> camera = FindObject("Camera_Main")) {
        mCanvas->SetWorldCamera(camera->GetComponent<Camera>());
    }
}

void MainPopup::OpenAttendPopup(CALLBACK callback) {
    NotBuilt("PopAttend");
    if (!callback) return;
    StartAsync([callback = std::move(callback)]() -> Task<> {
        co_await NextFrame();
        callback(PopupRespond::CLOSE, {});
    });
}

void MainPopup::OpenRoulettePopup() {
    NotBuilt("PopRoulette");
}

void MainPopup::OpenGemHistoryPopup() {
    NotBuilt("Popup_GemHistory");
}

}  // namespace quillmere::popups
