#pragma once

#include "core/scene/bc_scene.h"

namespace quillmere::titlehome {

/// The root of the title home. It shows the controller that drives the current title's visit; the
/// way out is always the classic manager's.
class Scene_DressRoom final : public core::BCScene {
public:
    static void Describe(engine::Schema<Scene_DressRoom>& s);

    void SceneExit() override;

private:
    void OnCreate() override;

    engine::Ref<engine::Object> mDressroom;
    engine::Ref<engine::Object> mDressroomManager;
};

}  // namespace quillmere::titlehome
