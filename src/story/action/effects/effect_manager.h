#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/enum_names.h"
#include "story/action/action_info.h"

namespace quillmere::engine {
class Animator;
class ParticleSystem;
}  // namespace quillmere::engine

namespace quillmere::action {

/// Keeps a full-screen effect and a particle effect up for as long as the lines name them.
class Effect_Manager final : public core::Singleton<Effect_Manager> {
public:
    QM_NESTED_ENUM(EffectType, FullScreenEffect = 0);

    /// Marks an object made from an effect's template. It is kept, hidden, for the next use.
    class Effect final : public engine::Component {
    public:
        std::string effectName;
        EffectType effectType = EffectType::FullScreenEffect;
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::ParticleSystem> rootParticleSystem;
        bool isDying = false;
    };

    static void Describe(engine::Schema<Effect_Manager>&) {}

    /// Shows the effects that the line names, and no others.
    engine::Task<> SetEffect(Script current);
    /// Ends those that the line does not name.
    engine::Task<> RemoveEffect(Script next);

    /// None when the bundles have no such template.
    engine::Ref<Effect> CreateEffect(const std::string& key, const std::string& templateName);
    engine::Task<> Play(engine::Ref<Effect> effect);
    engine::Task<> Terminate(engine::Ref<Effect> effect);

private:
    /// A place for one effect, and how lines name that.
    struct Slot {
        engine::Ref<Effect> Effect_Manager::* shown;
        const char* subAction;
        const char* templatePrefix;
    };
    static const Slot kSlots[2];

    engine::Task<> Vacate(Slot slot, std::string keyToKeep, int request);
    engine::Ref<Effect> FindEffect(const std::string& key) const;

    std::vector<engine::Ref<Effect>> mEffects;
    engine::Ref<Effect> mCurrentFullscreen;
    engine::Ref<Effect> mCurrentParticle;
    /// Lines do not wait for their effects, so requests overlap. An older one gives way.
    int mLatestRequest = 0;
};

}  // namespace quillmere::action
