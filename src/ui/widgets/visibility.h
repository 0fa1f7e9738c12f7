#pragma once

#include "engine/scene/component.h"

namespace quillmere::ui {

/// Shows an object, and hides it after a delay.
class ActiveGameObject final : public engine::Component {
public:
    static void Describe(engine::Schema<ActiveGameObject>& s);

    void SetActive();
    void SetInactive();

private:
    engine::Object& Target() const { return go ? *go : GetObject(); }

    engine::Ref<engine::Object> go;
    float delay = 0;
};

/// Hides its object in the global service.
class Global_DisableObj final : public engine::Component {
    void OnEnable() override;
};

/// Hides its object once the game's time stands still.
class SacleTimeCheck final : public engine::Component {
    void OnUpdate() override;
};

/// Has the canvas on its object drawn by "Camera_Main".
class CameraChange final : public engine::Component {
    void OnStart() override;
};

/// Marks what an iOS build hides.
class HideIfIOS final : public engine::Component {};

}  // namespace quillmere::ui
