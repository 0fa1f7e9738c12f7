#pragma once

#include "core/scene/bc_scene.h"

namespace quillmere::titlehome {

/// The root of the title home. Its template decides which controller drives a visit; the way out is
/// always the classic manager's.
class Scene_DressRoom final : public core::BCScene {
public:
    static void Describe(engine::Schema<Scene_DressRoom>& s);

    void SceneExit() override;

private:
    engine::Ref<engine::Object> mDressroom;
    engine::Ref<engine::Object> mDressroomManager;
};

}  // namespace quillmere::titlehome
