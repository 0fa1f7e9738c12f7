#include "core/scene/bc_scene.h"

#include <ranges>

#include "core/scene/bc_layer.h"
#include "core/scene/ui_control_manager.h"
#include "engine/scene/schema.h"
#include "session/cache_data_manager.h"

namespace quillmere::core {

using namespace engine;
using session::CacheDataManager;

QM_COMPONENT(BCScene);

void BCScene::Describe(Schema<BCScene>& s) {
    QM_FIELD(waitLayerTime);
    QM_FIELD(isEndSceneLock);
    QM_METHOD(BackPressed);
}

std::any BCScene::GetData(std::string_view key) const {
    const auto entry = _datas.find(key);
    return entry == _datas.end() ? std::any() : entry->second;
}

bool BCScene::IsActiveLayer(const BCLayer& layer) const {
    return std::ranges::count(_activeLayers, &layer, &Ref<BCLayer>::Get) > 0;
}

Ref<BCLayer> BCScene::TopLayer() const {
    for (const Ref<BCLayer>& layer : _activeLayers | std::views::reverse) {
        if (layer) return layer;
    }
    return nullptr;
}

void BCScene::AddLayer(BCLayer& layer) {
    if (IsActiveLayer(layer)) return;
    if (layer.BgOn && _activeLayers.empty()) {
        if (std::ranges::count(_activeLayersBG, &layer, &Ref<BCLayer>::Get) == 0) {
            _activeLayersBG.emplace_back(layer);
        }
        UIControlManager::Instance().ShowPopupBG(true);
        CacheDataManager::Instance().popupCount = static_cast<int>(_activeLayersBG.size());
    }
    _activeLayers.emplace_back(layer);
    layer.parentScene = this;
    layer.StartLayer();
}

void BCScene::RemoveLayer(BCLayer& layer) {
    std::erase(_activeLayers, Ref(&layer));
    if (layer.BgOn) {
        std::erase(_activeLayersBG, Ref(&layer));
        CacheDataManager::Instance().popupCount = static_cast<int>(_activeLayersBG.size());
    }
    StartQueuePass();
}

void BCScene::AddWaitLayer(BCLayer& layer) {
    if (std::ranges::count(_waitLayers, Ref(&layer)) == 0) _waitLayers.emplace_back(layer);
    StartQueuePass();
}

void BCScene::StartQueuePass() {
    if (!_waitLayerCoroutine && IsActive()) _waitLayerCoroutine = StartTask(QueuePass());
}

Task<> BCScene::QueuePass() {
    co_await Seconds(waitLayerTime);
    if (_waitLayers.empty() && !_activeLayers.empty()) _activeLayers.back()->ReturnLayer();

    std::erase(_waitLayers, nullptr);
    int waitingForDimmer = 0;
    for (const Ref<BCLayer>& layer : Layers(_waitLayers)) {
        if (IsGroupOpen(layer->groupId)) {
            waitingForDimmer += layer->BgOn;
            continue;
        }
        std::erase(_waitLayers, layer);
        AddLayer(*layer);
        co_await QueuePass();
        break;
    }
    CacheDataManager::Instance().popupWaitCount = waitingForDimmer;
    if (waitingForDimmer == 0) UIControlManager::Instance().ShowPopupBG(false);
}

bool BCScene::IsGroupOpen(int groupId) const {
    return std::ranges::count(_activeLayers, groupId, &BCLayer::groupId) > 0;
}

void BCScene::BackPressed() {
    const BCSceneManager& stack = BCSceneManager::Instance();
    if (stack.isBlocked || stack.mBackLock) return;
    if (_activeLayers.empty()) {
        UIControlManager::Instance().ShowPopupBG(false);
        isEndSceneLock ? SceneExit() : EndScene();
    } else if (_activeLayers.back()->backKeyEnable) {
        EscapeLayer();
    }
}

void BCScene::EscapeLayer() {
    if (!_activeLayers.empty()) _activeLayers.back()->EndLayer();
}

void BCScene::EndScene() {
    if (isEndSequence) return;
    isEndSequence = BCSceneManager::Instance().Action(BCSceneManager::ACTION_POP);
}

/// A popup of the whole application can outlive the scene that it was opened on. With nobody left
/// to count it out, the shared dimmer would stay for good.
void BCScene::OnDestroy() {
    if (World::Current().IsEnding()) return;
    CacheDataManager::Instance().popupCount = 0;
    CacheDataManager::Instance().popupWaitCount = 0;
    if (const auto ui = UIControlManager::Existing()) ui->ShowPopupBG(false);
}

}  // namespace quillmere::core
