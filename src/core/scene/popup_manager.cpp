#include "core/scene/popup_manager.h"

#include "core/scene/bc_scene.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;

QM_COMPONENT(PopupManager);

void PopupManager::Describe(Schema<PopupManager>& s) {
    QM_FIELD(parentPopupObj);
}

Ref<UILayer> PopupManager::OpenPopup(Ref<Object> popupObj, CALLBACK callback, std::any data) {
    Ref<UILayer> popup = popupObj->GetComponent<UILayer>();
    // A loaded template can never be shown itself.
    if (popup->mDestroy || popupObj->IsTemplate()) {
        popup = CreatePopupPrefab(popupObj)->GetComponent<UILayer>();
        popup->mDestroy = true;
    }
    popup->SetBaseData(std::move(callback), std::move(data));

    if (!currentScene || !currentScene->IsActive()) {
        currentScene = BCSceneManager::Instance().TopScene();
        if (!currentScene) currentScene = FindComponent<BCScene>();
    }
    if (!currentScene) {
        popup->SetActive(true);
    } else if (popup->groupId != 0) {
        currentScene->AddWaitLayer(*popup);
    } else {
        currentScene->AddLayer(*popup);
    }
    popup->PopupBG();
    return popup;
}

Ref<Object> PopupManager::CreatePopupPrefab(Ref<Object> popupObj) const {
    const Ref<Object> copy = popupObj->Clone(parentPopupObj ? parentPopupObj : GetObject());
    copy->GetTransform().SetLocalScale(Vec2(1));
    copy->GetTransform().SetLocalPosition(Vec2(0));
    return copy;
}

}  // namespace quillmere::core
