/*
 * Runs the first start-up steps as a chain in which the callback of each step starts the next: SDK
 * setup, maintenance check, IP check, and finally the push of the intro scene. A failure goes to
 * `RetryAfterMessage`, which holds the step as a member pointer and calls that same step again, so
 * steps that have succeeded are not repeated.
 */
#include "lobby/startup/scene_logo.h"

#include "core/scene/ui_control_manager.h"
#include "engine/anim/animator.h"
#include "engine/scene/schema.h"
#include "lobby/startup/server_id.h"
#include "net/network_manager.h"
#include "net/prompts.h"
#include "platform/quib_manager.h"

namespace quillmere::lobby {

using namespace engine;
using core::BCSceneManager;
using platform::QUIBManager;

QM_COMPONENT(Scene_Logo);

void Scene_Logo::Describe(Schema<Scene_Logo>& s) {
    QM_FIELD(mAnim);
}

void Scene_Logo::OnStart() {
    StartTask(Start());
}

Task<> Scene_Logo::Start() {
    // Without an animator the chain starts at once.
    if (mAnim) co_await mAnim->Finished();
    // This stays outside `QuibSetup` because a failed setup is retried from there, and the
    // initialisation should not run again with it.
    QUIBManager::shared().QuibInit();
    QuibSetup();
}

void Scene_Logo::QuibSetup() {
    QUIBManager::shared().setup(Guard([this](bool isSuccess, const std::string& message) {
        onQUIBManagerSetup(isSuccess, message);
    }));
}

void Scene_Logo::onQUIBManagerSetup(bool isSuccess, const std::string&) {
    // Set before the result is looked at, so it happens after a failed setup too.
    QUIBManager::shared().setServerId(ServerId());
    if (isSuccess) {
        QUIBManager::shared().setEngagementListener();
        CheckNotice();
    } else {
        StartTask(RetryAfterMessage("{Text_mes_64}", &Scene_Logo::QuibSetup));
    }
}

void Scene_Logo::CheckNotice() {
    QUIBManager::shared().checkMaintenance(Guard([this](bool isSuccess, const std::string&) {
        if (isSuccess) {
            IPCheck();
        } else {
            StartTask(RetryAfterMessage("{network_error_ment}", &Scene_Logo::CheckNotice));
        }
    }));
}

void Scene_Logo::IPCheck() {
    net::NetworkManager::Instance().IPCheck(Guard([this](bool isSuccess) {
        StartTask(isSuccess ? PushIntro()
                            : RetryAfterMessage("{network_error_ment}", &Scene_Logo::IPCheck));
    }));
}

// Both arguments are taken by value, because the coroutine is still waiting for the player after
// the callback that started it has returned.
Task<> Scene_Logo::RetryAfterMessage(std::string text, Step step) {
    co_await net::prompts::Error(std::move(text));
    (this->*step)();
}

Task<> Scene_Logo::PushIntro() {
    // The stack would drop the request while it is still opening this scene's curtain.
    co_await While([] { return BCSceneManager::Instance().IsChanging(); });
    core::UIControlManager::Instance().LoadScene(BCSceneManager::ACTION_PUSH,
                                                 Enums::Scene::Scene_Intro,
                                                 Enums::SceneAniType::FadeInOut, "000000");
}

}  // namespace quillmere::lobby
