#include "titlehome/scene_dress_room.h"

#include "engine/scene/schema.h"
#include "titlehome/classic/dress_room_manager.h"

namespace quillmere::titlehome {

QM_COMPONENT(Scene_DressRoom);

void Scene_DressRoom::Describe(engine::Schema<Scene_DressRoom>& s) {
    s.Base<BCScene>();
    QM_FIELD(mDressroom);
    QM_FIELD(mDressroomManager);
}

void Scene_DressRoom::SceneExit() {
    mDressroomManager->GetComponent<DressRoomManager>()->DressRoomExit();
}

}  // namespace quillmere::titlehome
