#pragma once

#include "core/singleton.h"
#include "story/action/action_enums.h"

namespace quillmere::action {

/// The stage's camera and its works.
class Camera_Game final : public core::Singleton<Camera_Game> {
public:
    engine::Task<> SpaceCameraWorking(CameraType type, float duration, Position camPos,
                                      float delayTime);
    engine::Task<> CharacterCameraWorking(CameraType type, float duration,
                                          engine::Vec3 characterPos, float delayTime);
};

}  // namespace quillmere::action
