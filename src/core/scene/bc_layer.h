#pragma once

#include <functional>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace quillmere::core {

class BCScene;

/// Something that opens over a scene. Showing or hiding its object opens or closes it, so a
/// subclass that overrides `OnEnable` or `OnDisable` calls this class's too.
class BCLayer : public engine::Component {
public:
    static void Describe(engine::Schema<BCLayer>& s);

    virtual void StartLayer();
    virtual void EndLayer();
    /// The layer is on top again and no popup waits.
    virtual void ReturnLayer();

    /// Asks for the shared dimmer.
    bool BgOn = true;
    bool backKeyEnable = true;
    /// Opening brings it to the front of its siblings.
    bool autoSiblingEnable = true;
    /// Popups of one non-zero group wait for each other.
    int groupId = 0;
    /// It closes through an animation: hiding its object does not end it.
    bool isUseAnim = false;
    std::function<void()> onReturn;
    engine::Ref<BCScene> parentScene;
    bool isActivated = false;
    /// Counts its openings, so that what was asked for during one knows when that one is over.
    int openings = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LeaveScene();
};

/// A panel whose opening and closing are wired in its template.
class UILayerEvent : public BCLayer {
public:
    static void Describe(engine::Schema<UILayerEvent>& s);

    void StartLayer() override;
    void EndLayer() override;

    engine::BoundEvent<> onStartLayer;
    engine::BoundEvent<> onEndLayer;
    /// The panel stays open when this answers false.
    std::function<engine::Task<bool>()> onTryEndLayer;

private:
    engine::Task<> TryEnd();
};

/// Locks the back key while its object is shown.
class BackKeyLock final : public engine::Component {
public:
    static void Describe(engine::Schema<BackKeyLock>& s);

    bool BackRelease = true;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quillmere::core
