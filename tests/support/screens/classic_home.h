#pragma once

#include "engine/scene/object.h"
#include "lobby/title/title_start_manager.h"
#include "support/screens/launch.h"
#include "titlehome/classic/dress_room_manager.h"

namespace quillmere::test {

/// Enters a classic title's home from the lobby, downloading what it asks for, and waits until its
/// characters stand.
inline titlehome::DressRoomManager& EnterClassicHome(drive::Driver& driver, int title) {
    lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Closet, {},
                                                      false);
    DownloadUntil(driver, [] { return IsOnScene("Scene_DressRoom"); }, "the home");
    titlehome::DressRoomManager& home = *engine::FindComponent<titlehome::DressRoomManager>();
    driver.WaitUntil([&] { return home.currentCharacterId() != 0; }, "the characters");
    driver.RunFor(1.5f);
    return home;
}

}  // namespace quillmere::test
