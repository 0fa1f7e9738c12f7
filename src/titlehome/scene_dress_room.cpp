#include "titlehome/scene_dress_room.h"

#include "engine/scene/schema.h"
#include "session/store.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/home_controllers.h"

namespace quillmere::titlehome {

QM_COMPONENT(Scene_DressRoom);

void Scene_DressRoom::Describe(engine::Schema<Scene_DressRoom>& s) {
    s.Base<BCScene>();
    QM_FIELD(mDressroom);
    QM_FIELD(mDressroomManager);
}

void Scene_DressRoom::OnCreate() {
    // Each controller starts when it is shown, so only the one that drives this title is.
    const bool classic = HomeControllers::ClassicDrives(session::Store().seqTitle);
    mDressroomManager->SetActive(classic);
    mDressroom->SetActive(!classic);
}

void Scene_DressRoom::SceneExit() {
    mDressroomManager->GetComponent<DressRoomManager>()->DressRoomExit();
}

}  // namespace quillmere::titlehome
