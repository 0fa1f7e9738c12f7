#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/scene/world.h"

namespace quillmere::standin {
class LocalServer;
}

namespace quillmere::app {

/// One run of the game, with or without a window: a world that is set up and wired.
class Game {
public:
    static constexpr std::string_view kFirstScene = "Scene_Base";

    /// Services that the settings give no address for are served by `server`, or by a local server
    /// of the game's own. Throws when a setting or the packed data is unusable.
    Game(const Options& options, engine::WorldOptions worldOptions,
         std::shared_ptr<standin::LocalServer> server = nullptr);
    ~Game();

    void Start(std::string_view scene = kFirstScene);

    engine::World& GetWorld() { return mWorld; }
    /// None when all the services are elsewhere.
    const std::shared_ptr<standin::LocalServer>& Server() const { return mServer; }

private:
    class Storage;

    void UseLocalServer(const Options& options, engine::WallClock clock);
    /// Puts the developer panel into the first scene, which lasts for the whole run.
    void PlaceQaPanel();

    // Before the world, whose last requests it still answers.
    std::shared_ptr<standin::LocalServer> mServer;
    engine::World mWorld;
    bool mQa = false;
};

}  // namespace quillmere::app
