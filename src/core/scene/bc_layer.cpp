#include "core/scene/bc_layer.h"

#include "core/scene/bc_scene.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;

QM_COMPONENT(BCLayer);
QM_COMPONENT(UILayerEvent);
QM_COMPONENT(BackKeyLock);

void BCLayer::Describe(Schema<BCLayer>& s) {
    QM_FIELD(BgOn);
    QM_FIELD(backKeyEnable);
    QM_FIELD(autoSiblingEnable);
    QM_FIELD(groupId);
    QM_FIELD(isUseAnim);
    QM_METHOD(StartLayer);
    QM_METHOD(EndLayer);
}

void BCLayer::StartLayer() {
    if (std::exchange(isActivated, true)) return;
    ++openings;
    if (autoSiblingEnable) GetObject().SetAsLastSibling();
}

void BCLayer::EndLayer() {
    if (!isActivated) return;
    LeaveScene();
    isActivated = false;
}

void BCLayer::ReturnLayer() {
    if (onReturn) onReturn();
}

void BCLayer::LeaveScene() {
    if (const Ref<BCScene> scene = std::exchange(parentScene, nullptr)) scene->RemoveLayer(*this);
}

void BCLayer::OnEnable() {
    BCSceneManager::Instance().AddLayerForCurrentScene(*this);
}

void BCLayer::OnDisable() {
    if (!isUseAnim) EndLayer();
}

void BCLayer::OnDestroy() {
    LeaveScene();
}

void UILayerEvent::Describe(Schema<UILayerEvent>& s) {
    s.Base<BCLayer>();
    QM_FIELD(onStartLayer);
    QM_FIELD(onEndLayer);
}

void UILayerEvent::StartLayer() {
    BCLayer::StartLayer();
    onStartLayer.Invoke();
}

void UILayerEvent::EndLayer() {
    if (isActivated) StartAsync(TryEnd());
}

Task<> UILayerEvent::TryEnd() {
    if (const auto guard = onTryEndLayer; guard && !co_await guard()) co_return;
    BCLayer::EndLayer();
    onEndLayer.Invoke();
}

void BackKeyLock::Describe(Schema<BackKeyLock>& s) {
    QM_FIELD(BackRelease);
}

void BackKeyLock::OnEnable() {
    BCSceneManager::Instance().mBackLock = true;
}

void BackKeyLock::OnDisable() {
    if (const auto stack = BCSceneManager::Existing(); stack && BackRelease)
        stack->mBackLock = false;
}

}  // namespace quillmere::core
