#pragma once

#include "core/prefs/prefs.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "story/classic/scene_story.h"
#include "tests/support/screens/launch.h"

/// The road into a classic chapter, for tests and benchmarks that drive the game themselves.
namespace quillmere::test {

/// From the first launch to a lobby without popups.
inline void ReachQuietLobby(drive::Driver& driver) {
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
    AgreeUntilLobby(driver);
    driver.RunFor(3);
    popups::BasePopupManager::Instance().CloseAllPopup();
}

/// Returns when the title's bundles are loaded and the story scene is about to open.
inline void EnterStory(drive::Driver& driver, int title) {
    const drive::Target acceptDownload{"Popup_SizeMes/Panel/Box/Buttons/btnYes"};
    const auto isEntering = [] {
        return core::BCSceneManager::Instance().GetSceneName() == "Scene_Story";
    };
    lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Story);
    driver.WaitUntil([&] { return isEntering() || Shows(acceptDownload); }, "the download");
    if (!isEntering()) driver.Tap(acceptDownload);
    driver.WaitUntil(isEntering, "the story scene");
}

inline void AwaitRowFinished(drive::Driver& driver) {
    using classic::Scene_Story;
    driver.WaitUntil([] { return *Scene_Story::mSceneStory && *Scene_Story::mIsReady; }, "the row");
}

}  // namespace quillmere::test
