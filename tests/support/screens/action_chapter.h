#pragma once

#include "lobby/title/title_start_manager.h"
#include "story/action/game_admin.h"
#include "tests/support/screens/launch.h"

/// The sample title of the action engine, for tests and benchmarks that drive the game themselves.
namespace quillmere::test {

inline constexpr int kActionTitle = 5;

inline void StartActionChapter() {
    lobby::TitleStartManager::Instance().PlayInfoData(kActionTitle, true, Enums::MoveType::Story);
}

/// Agrees to the download, if that is asked, and waits for the scene.
inline void EnterActionScene(drive::Driver& driver) {
    StartActionChapter();
    const auto hasDriver = [] {
        return static_cast<bool>(engine::FindComponent<action::GameAdmin>());
    };
    DownloadUntil(driver, hasDriver, "the chapter");
}

/// Until the story waits for a tap.
inline void AwaitLineEnd(drive::Driver& driver) {
    driver.Step();
    driver.WaitUntil([] { return !action::GameAdmin::Instance().IsPlaying(); }, "the line to end");
}

/// Until the chapter's first line has been played.
inline void OpenActionChapter(drive::Driver& driver) {
    EnterActionScene(driver);
    driver.WaitUntil([] { return action::GameAdmin::Instance().IsPlaying(); }, "the first line");
    AwaitLineEnd(driver);
    AwaitScene(driver, "Scene_Game");
}

}  // namespace quillmere::test
