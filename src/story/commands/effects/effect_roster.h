#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Graphic;
class ParticleSystem;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// One effect on screen, and what of it a line drives.
struct EffectNode {
    engine::Ref<engine::Object> root;
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::Ref<engine::ParticleSystem>> allParticleSystems;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Graphic>> graphics;
};

/// The effects of one code that a line keeps alive from row to row, by name. The full-screen and
/// the particle lines differ only in how they read names and make effects.
class EffectRoster {
public:
    struct Kind {
        std::string_view code;
        /// Names compare upper-cased.
        bool upperCase;
        /// The template's own machine, a copy of the line's, takes the bundle's clips.
        bool overridesClips;
        /// Hidden graphics are coloured too.
        bool hiddenGraphics;
    };

    EffectRoster(engine::Component& owner, Kind kind) : mOwner(owner), mKind(kind) {}

    /// Makes the effects that the cell names and that are not alive, and waits for their births.
    /// A missing template ends the making, and the wait. A second item of the code ends the wait
    /// too: the player starts the line for each, and a later start finds the effects alive.
    engine::Task<> Start(const std::string& cell, engine::Color color, float speed);
    /// Retires the effects that the cell does not name, without waiting for their deaths.
    void Retire(const std::string& cell);
    engine::Task<> RetireAll(std::function<void()> callback);
    std::vector<std::string> Names() const;

    static engine::Task<> Play(std::shared_ptr<EffectNode> effect, engine::Color color, float speed,
                               std::function<void()> callback);
    /// Calls back when its death is over, and destroys it when its last particle has gone.
    static engine::Task<> Terminate(std::shared_ptr<EffectNode> effect,
                                    std::function<void()> callback);

private:
    std::shared_ptr<EffectNode> Make(const engine::Ref<engine::Object>& original) const;

    engine::Component& mOwner;
    Kind mKind;
    std::map<std::string, std::shared_ptr<EffectNode>> mEffects;
};

}  // namespace quillmere::commands
