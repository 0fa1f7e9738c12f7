/*
 * Drives the real game to the action scene and then lets a test start and end single actions
 * there. Play and End wrap their sub-actions in a script line, fetch the action by its key and
 * hand its task to Run, which steps the driver until the task is over.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/json.h"
#include "engine/gfx/camera.h"
#include "story/action/stage/camera_game.h"
#include "tests/support/screens/action_chapter.h"

namespace quillmere::test {

/// The sample title's scene with an empty stage, on which a test plays single actions.
class ActionStageTest : public testing::Test {
protected:
    using SubActions = std::vector<tables::Param>;

    ActionStageTest() : ActionStageTest(drive::DriverOptions{}) {}
    // The order matters: the chapter is started from the lobby, and the action of its opening can
    // be ended only once the chapter is open.
    explicit ActionStageTest(drive::DriverOptions options) : mDriver(std::move(options)) {
        AgreeUntilLobby(mDriver);
        OpenActionChapter(mDriver);
        End("MA_5");
    }

    static action::GameAdmin& Admin() { return action::GameAdmin::Instance(); }
    static action::Data_Game& State() { return Admin().mGameData; }
    static action::Camera_Game& Stage() { return action::Camera_Game::Instance(); }
    static engine::Vec2 CameraPoint() { return Stage().mCamera->GetTransform().WorldPosition(); }
    static bool Shown(std::string name) { return Shows({std::move(name)}); }

    // Each pair becomes an object with "type" and "param" in one JSON array, in the order given.
    // No sub-actions give an empty array, not an empty string.
    static tables::Script Line(std::string key, const SubActions& subActions) {
        engine::Json list = engine::Json::array();
        for (const auto& [type, param] : subActions) {
            list.push_back({{"type", type}, {"param", param}});
        }
        return {.mainAction = std::move(key), .param = engine::DumpJson(list)};
    }

    /// Yields the seconds that the task took.
    float Run(engine::Task<> task) {
        const engine::TaskHandle running = Admin().StartTask(std::move(task));
        float seconds = 0;
        // Counts game time, not real time. A task that is over at once yields 0, and one that
        // outlasts kPatience fails the expectation below but still returns.
        for (; running && seconds < drive::Driver::kPatience; seconds += drive::Driver::kFrame) {
            mDriver.Step();
        }
        EXPECT_FALSE(running);
        return seconds;
    }
    float Play(const std::string& key, const SubActions& subActions) {
        return Run(Admin().GetAction(key)->StartAction(Line(key, subActions)));
    }
    void End(const std::string& key, const SubActions& ofNextLine = {}) {
        // EndAction gets the line that comes next, so `ofNextLine` describes that one and not the
        // line being ended.
        Run(Admin().GetAction(key)->EndAction(Line("MA_7", ofNextLine)));
    }

    drive::Driver mDriver;
};

}  // namespace quillmere::test
