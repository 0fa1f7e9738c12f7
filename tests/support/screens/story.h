#pragma once

#include "lobby/title/title_start_manager.h"
#include "story/classic/scene_story.h"
#include "tests/support/screens/launch.h"

/// The road into a classic chapter, for tests and benchmarks that drive the game themselves.
namespace quillmere::test {

/// Returns when the title's bundles are loaded and the story scene is about to open.
inline void EnterStory(drive::Driver& driver, int title) {
    const auto isEntering = [] {
        return core::BCSceneManager::Instance().GetSceneName() == "Scene_Story";
    };
    lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Story);
    DownloadUntil(driver, isEntering, "the story scene");
}

inline void AwaitRowFinished(drive::Driver& driver) {
    using classic::Scene_Story;
    driver.WaitUntil([] { return *Scene_Story::mSceneStory && *Scene_Story::mIsReady; }, "the row");
}

}  // namespace quillmere::test
