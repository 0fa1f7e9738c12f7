#pragma once

#include "engine/scene/component.h"

namespace quillmere::lobby {

/// The first scene, which stays for the whole run: sets the device up, loads the tables that every
/// message needs, and hands over to the logo.
class SceneBase final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneBase>&) {}

private:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationQuit() override;
    engine::Task<> Start();
    /// Until the data folder can take the game's files, says what is wrong and offers to look
    /// again or to quit. False when the player quits.
    engine::Task<bool> StorageReady();
};

}  // namespace quillmere::lobby
