#pragma once

#include <any>
#include <vector>

#include "core/scene/bc_scene_manager.h"

namespace quillmere::core {

/// On every scene's root: keeps the open layers and the queue of waiting popups, and answers the
/// back key. A subclass that overrides `OnDestroy` calls this class's too.
class BCScene : public engine::Component {
public:
    static void Describe(engine::Schema<BCScene>& s);

    virtual void StartWithData(SceneData datas) { _datas = std::move(datas); }
    /// Empty when the scene was not started with that key.
    virtual std::any GetData(std::string_view key) const;

    virtual void AddWaitLayer(BCLayer& layer);
    virtual void AddLayer(BCLayer& layer);
    virtual void RemoveLayer(BCLayer& layer);
    virtual void RemoveAllWaitLayer() { _waitLayers.clear(); }
    bool IsActiveLayer(const BCLayer& layer) const;
    int GetLayerCount() const { return static_cast<int>(_activeLayers.size()); }
    /// The layer opened last of those open, or none.
    engine::Ref<BCLayer> TopLayer() const;

    virtual void BackPressed();
    /// Ends the top layer.
    virtual void EscapeLayer();
    /// Pops this scene, once.
    virtual void EndScene();
    /// What the back key does in place of `EndScene` when `isEndSceneLock` is set.
    virtual void SceneExit() {}

    float waitLayerTime = 0.1f;
    bool isEndSequence = false;
    bool isEndSceneLock = false;

protected:
    void OnDestroy() override;

private:
    using Layers = std::vector<engine::Ref<BCLayer>>;

    void StartQueuePass();
    engine::Task<> QueuePass();
    bool IsGroupOpen(int groupId) const;

    Layers _activeLayersBG;
    Layers _activeLayers;
    Layers _waitLayers;
    SceneData _datas;
    engine::TaskHandle _waitLayerCoroutine;
};

}  // namespace quillmere::core
