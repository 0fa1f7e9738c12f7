/*
 * Keeps the running effects of one kind, keyed by name, and moves them through their entrance and
 * exit animations. Start clones a template for a name not yet present and runs Play on it; Retire
 * ends those that a new cell no longer names, and RetireAll ends the lot. The animations run as
 * tasks on mOwner and report back through callbacks that lower a shared counter.
 */
#include "story/commands/effects/effect_roster.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/canvas/graphic.h"
#include "session/delivery/asset_manager.h"
#include "story/commands/effects/effect_cell.h"

namespace quillmere::commands {

using namespace engine;

// Waits for the entrance only when the cell names fewer than two effects; with two or more it
// returns while they are still playing. A missing template stops the loop and cancels the wait,
// but effects started before it go on.
Task<> EffectRoster::Start(const std::string& cell, Color color, float speed) {
    const std::vector<std::string> names = EffectNames(cell, mKind.code, mKind.upperCase);
    bool waits = names.size() < 2;
    // Shared with the callbacks, which can outlive this coroutine when it does not wait.
    auto pending = std::make_shared<int>(0);
    for (const std::string& name : names) {
        if (mEffects.contains(name)) continue;
        const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
        if (!original) {
            waits = false;
            break;
        }
        auto effect = Make(original);
        // Entered before the next name is looked at, so a name that appears twice in one cell is
        // made once.
        mEffects[name] = effect;
        // Raised before the task starts, because an effect without an animator reaches its
        // callback with no wait in between.
        ++*pending;
        mOwner.StartTask(Play(effect, color, speed, [pending] { --*pending; }));
    }
    if (waits) co_await Until([pending] { return *pending <= 0; });
}

std::shared_ptr<EffectNode> EffectRoster::Make(const Ref<Object>& original) const {
    const Ref<Object> made = original->Clone(&mOwner.GetObject());
    UGUIUtil::RefreshShader(*made, true);
    const auto animator = made->GetComponent<Animator>();
    if (animator && mKind.overridesClips)
        OverrideEffectClips(*animator, {"Birth", "Death", "Idle"});
    made->SetAsLastSibling();
    const Inactive graphics = mKind.hiddenGraphics ? Inactive::Include : Inactive::Skip;
    return std::make_shared<EffectNode>(EffectNode{
        .root = made,
        .particleSystem = made->GetComponentInChildren<ParticleSystem>(Inactive::Include),
        .allParticleSystems = made->GetComponentsInChildren<ParticleSystem>(Inactive::Include),
        .animator = animator,
        .graphics = made->GetComponentsInChildren<Graphic>(graphics),
    });
}

// Names are read with the same code and letter case as in Start, so they match the map's keys. The
// entry goes at once while Terminate still holds the node, so the same name can be started afresh
// during the old one's exit.
void EffectRoster::Retire(const std::string& cell) {
    const std::vector<std::string> kept = EffectNames(cell, mKind.code, mKind.upperCase);
    std::erase_if(mEffects, [&](const auto& entry) {
        if (std::ranges::count(kept, entry.first) > 0) return false;
        mOwner.StartTask(Terminate(entry.second, {}));
        return true;
    });
}

// Waits for the exit animations, not for the last particles, since Terminate reports before those
// are gone. With no effects the callback runs straight away.
Task<> EffectRoster::RetireAll(std::function<void()> callback) {
    auto count = std::make_shared<int>(static_cast<int>(mEffects.size()));
    for (const auto& [name, effect] : mEffects) {
        mOwner.StartTask(Terminate(effect, [count] { --*count; }));
    }
    co_await Until([count] { return *count <= 0; });
    if (callback) callback();
}

std::vector<std::string> EffectRoster::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, effect] : mEffects) names.push_back(name);
    return names;
}

Task<> EffectRoster::Play(std::shared_ptr<EffectNode> effect, Color color, float speed,
                          std::function<void()> callback) {
    for (const auto& graphic : effect->graphics) {
        if (graphic && !dynamic_cast<ParticleSystem*>(graphic.Get())) graphic->SetColor(color);
    }
    if (effect->particleSystem) {
        for (const auto& system : effect->allParticleSystems) {
            // Multiplies the system's own pace: one authored at 2 and played with speed 0.5 runs
            // at 1.
            system->SetSimulationSpeed(system->SimulationSpeed() * speed);
        }
        effect->particleSystem->Play();
    }
    if (const auto animator = effect->animator) {
        animator->SetSpeed(speed);
        animator->SetTrigger("Birth");
        // Gives the animator time to act on the trigger; checked immediately, the clip name could
        // still be the previous one and the wait would end too early.
        co_await EndOfFrame();
        co_await While([animator] {
            return animator && animator->GetState().clipName.find("Birth") != std::string::npos;
        });
    }
    if (callback) callback();
}

Task<> EffectRoster::Terminate(std::shared_ptr<EffectNode> effect, std::function<void()> callback) {
    if (effect->particleSystem) effect->particleSystem->Stop();
    if (const auto animator = effect->animator) {
        // Undoes the speed given in Play, so the exit runs at the clip's normal pace.
        animator->SetSpeed(1);
        animator->SetTrigger("Death");
        co_await NextFrame();
        co_await While([animator] { return animator && animator->IsPlaying(); });
    }
    if (callback) callback();
    if (const auto system = effect->particleSystem) {
        // The object is destroyed only after its remaining particles have died out, so they do not
        // vanish abruptly.
        co_await Until([system] { return !system || system->ParticleCount() <= 0; });
    }
    if (effect->root) effect->root->Destroy();
}

}  // namespace quillmere::commands
