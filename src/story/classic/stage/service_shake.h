/*
 * Turns a shake request that comes through the core port into a `CameraShake` component on the
 * target object, which then does the shaking.
 */
#pragma once

#include "core/ports/camera_shake_port.h"
#include "story/classic/stage/screen_effects.h"

namespace quillmere::classic {

/// Lends `CameraShake` to the services.
class ServiceShake final : public core::CameraShakePort {
public:
    void PlayCameraShake(engine::Object& target, float shakeTime, float shakeSense) override {
        target.AddComponent<CameraShake>()->PlayCameraShake(shakeTime, shakeSense);
    }
};

}  // namespace quillmere::classic
