#include "net/stage.h"

#include "core/scene/ui_control_manager.h"

namespace quillmere::net::stage {

using core::BCSceneManager;
using core::UIControlManager;

bool IsOn(Enums::Scene scene) {
    return BCSceneManager::Instance().GetSceneName() == engine::EnumName(scene);
}

void ShowIndicator(bool busy) {
    UIControlManager::Instance().ShowIndicator(busy);
}

void EventMessage(const std::string& message) {
    UIControlManager::Instance().EventMessage(message);
}

void ClearCamera() {
    UIControlManager::Instance().ClearCamera(true);
}

void GoToIntro(Enums::SceneAniType curtain) {
    // A story that is still opening has blocked the stack, which would drop the request.
    BCSceneManager::Instance().isBlocked = false;
    // On the intro itself a pop down to it would be refused, and leave the intro going on with
    // what was just thrown away: it starts over instead.
    const auto action = IsOn(Enums::Scene::Scene_Intro) ? BCSceneManager::ACTION_REFRESH
                                                        : BCSceneManager::ACTION_POPFORNAME;
    UIControlManager::Instance().LoadScene(action, Enums::Scene::Scene_Intro, curtain, "000000");
}

}  // namespace quillmere::net::stage
