#include "ui/widgets/visibility.h"

#include "engine/canvas/canvas.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "session/cache_data_manager.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(ActiveGameObject);

void ActiveGameObject::Describe(Schema<ActiveGameObject>& s) {
    QM_FIELD(go);
    QM_FIELD(delay);
    QM_METHOD(SetActive);
    QM_METHOD(SetInactive);
}

void ActiveGameObject::SetActive() {
    Target().SetActive(true);
}

void ActiveGameObject::SetInactive() {
    StartTask([this]() -> Task<> {
        co_await Seconds(delay);
        Target().SetActive(false);
    });
}

QM_COMPONENT(Global_DisableObj);

void Global_DisableObj::OnEnable() {
    if (session::CacheDataManager::Instance().isGlobal()) SetActive(false);
}

QM_COMPONENT(SacleTimeCheck);

void SacleTimeCheck::OnUpdate() {
    if (GetTime().scale < 0.01f) SetActive(false);
}

QM_COMPONENT(CameraChange);

void CameraChange::OnStart() {
    const auto canvas = GetComponent<Canvas>();
    const Ref<Object> holder = FindObject("Camera_Main");
    if (canvas && holder) canvas->SetWorldCamera(holder->GetComponent<Camera>());
}

QM_COMPONENT(HideIfIOS);

}  // namespace quillmere::ui
