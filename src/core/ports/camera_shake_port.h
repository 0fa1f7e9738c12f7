#pragma once

#include "engine/scene/fwd.h"

namespace quillmere::core {

/// The story stage's shake, for any object.
class CameraShakePort {
public:
    virtual ~CameraShakePort() = default;

    virtual void PlayCameraShake(engine::Object& target, float shakeTime, float shakeSense) = 0;
};

}  // namespace quillmere::core
