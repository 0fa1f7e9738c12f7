/*
 * Gives popup tests a running scene and, where they need one, a server with scripted answers.
 * PopupStageTest loads the base scene, pushes a small stage that holds the main popup, and then
 * sets the store's clock. EventPopupsTest builds on it and points the base URL at its own
 * ScriptedServer. A test queues an answer, opens or taps something, and calls Pump so that both
 * frames and transfers move on.
 */
#pragma once

#include "core/scene/bc_scene_manager.h"
#include "engine/io/http.h"
#include "engine/scene/scenes.h"
#include "net/server_url.h"
#include "popups/base_popup_manager.h"
#include "support/engine/pointer.h"
#include "support/services/scripted_server.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

namespace quillmere::test {

/// The base scene with its shared popups, and a screen that holds the lobby's.
class PopupStageTest : public StoreTest {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000;

    PopupStageTest() {
        UsePackedAssets();
        engine::Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        AddAsset("scenes/Stage.xml", R"(<Object include="kit/screen">
            <BCScene isEndSceneLock="true"/><Object include="popups/MainPopup" anchor="stretch">
            <Canvas overrideSorting="true"/></Object></Object>)");
        core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_PUSH, "Stage");
        RunFor(2);
        Store().SetServerTimestamp(kNow);
    }

    static popups::BasePopupManager& Popups() { return popups::BasePopupManager::Instance(); }
    static bool Shows(std::string_view name) { return static_cast<bool>(engine::FindObject(name)); }
    void Tap(std::string_view name) {
        // Frames run before the tap, so a popup opened just before has time to appear and be found
        // by name.
        RunFor(0.4f);
        test::Tap(engine::FindObject(name));
    }
};

/// The same, with a scripted server that the events' popups ask.
class EventPopupsTest : public PopupStageTest {
protected:
    EventPopupsTest() {
        Store().localizationData["ui_attendance_reward_default"] = "50";
        Constants::ServerUrl::SERVER_BASE_URL = mServer.Url();
    }

    /// Runs frames, letting the server answer between them.
    void Pump(float seconds = 1) {
        RunUntil(
            [&] {
                mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(200));
                // The condition is never met, so RunUntil goes on for the whole of `seconds`.
                return false;
            },
            seconds);
    }

    ScriptedServer mServer;
};

}  // namespace quillmere::test
