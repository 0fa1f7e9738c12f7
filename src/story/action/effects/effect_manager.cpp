/*
 * Keeps one fullscreen effect and one particle effect in step with the script. SetEffect and
 * RemoveEffect both go through Vacate, which ends an effect the line does not name and leaves a
 * matching one running. Ended effects are hidden and stay in mEffects, where FindEffect picks them
 * up again. As these tasks wait on animations, each call takes a new number from mLatestRequest,
 * and an older call gives up once it sees a newer one.
 */
#include "story/action/effects/effect_manager.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/action/game_utility.h"

namespace quillmere::action {

using engine::Ref;
using engine::Task;

QM_COMPONENT(Effect_Manager);

// The key "rain" asks for the template "Effect_rain" under "SA_40", but for plain "rain" under
// "SA_43".
const Effect_Manager::Slot Effect_Manager::kSlots[] = {
    {&Effect_Manager::mCurrentFullscreen, "SA_40", "Effect_"},
    {&Effect_Manager::mCurrentParticle, "SA_43", ""}};

Task<> Effect_Manager::SetEffect(Script current) {
    const int request = ++mLatestRequest;
    for (const Slot& slot : kSlots) {
        const std::string key = GameUtility::ValueOf(current, slot.subAction);
        co_await Vacate(slot, key, request);
        // A newer call may have come during the wait; going on would fill the slot with an
        // outdated effect.
        if (request != mLatestRequest) co_return;
        Ref<Effect>& shown = this->*slot.shown;
        // Still filled means that the effect asked for is already running, and it is not started
        // again.
        if (shown || key.empty()) continue;

        shown = FindEffect(key);
        // Without a template the slot stays empty and the line goes on.
        if (!shown) shown = CreateEffect(key, slot.templatePrefix + key);
        if (shown) co_await Play(shown);
    }
}

Task<> Effect_Manager::RemoveEffect(Script next) {
    const int request = ++mLatestRequest;
    for (const Slot& slot : kSlots) {
        co_await Vacate(slot, GameUtility::ValueOf(next, slot.subAction), request);
    }
}

Task<> Effect_Manager::Vacate(Slot slot, std::string keyToKeep, int request) {
    Ref<Effect>& shown = this->*slot.shown;
    // An effect that is dying is waited out even if its key matches, so that SetEffect can start
    // it afresh. An empty key matches no effect and so empties the slot.
    while (request == mLatestRequest && shown &&
           (shown->isDying || shown->effectName != keyToKeep)) {
        if (shown->isDying) {
            co_await engine::NextFrame();
        } else {
            co_await Terminate(shown);
            shown = nullptr;
        }
    }
}

Ref<Effect_Manager::Effect> Effect_Manager::FindEffect(const std::string& key) const {
    const auto found = std::ranges::find_if(
        mEffects, [&](const Ref<Effect>& effect) { return effect->effectName == key; });
    return found == mEffects.end() ? nullptr : *found;
}

Ref<Effect_Manager::Effect> Effect_Manager::CreateEffect(const std::string& key,
                                                         const std::string& templateName) {
    const auto original = session::AssetManager::Instance().getTemplate(templateName);
    if (!original) return {};

    const auto object = original->Clone(&GetObject());
    object->GetTransform().SetAnchoredPosition({0, 0});
    const auto effect = object->AddComponent<Effect>();
    effect->effectName = key;
    effect->animator = object->GetComponent<engine::Animator>();
    effect->rootParticleSystem = object->GetComponentInChildren<engine::ParticleSystem>();
    core::UGUIUtil::RefreshShader(*object, true);
    mEffects.push_back(effect);
    return effect;
}

Task<> Effect_Manager::Play(Ref<Effect> effect) {
    effect->SetActive(true);
    if (effect->rootParticleSystem) effect->rootParticleSystem->Play();
    if (!effect->animator) co_return;

    effect->animator->SetTrigger("Birth");
    // Gives the animator the rest of the frame to act on the trigger, as the length is read from
    // whatever state it is then in.
    co_await engine::EndOfFrame();
    co_await engine::Seconds(effect->animator->GetState().length);
}

Task<> Effect_Manager::Terminate(Ref<Effect> effect) {
    if (effect->rootParticleSystem) effect->rootParticleSystem->Stop();
    if (effect->animator) {
        // Tells a Vacate of a later call to wait for this ending and not start a second one.
        // Without an animator there is nothing to wait for, and the effect is hidden at once.
        effect->isDying = true;
        effect->animator->SetTrigger("Death");
        co_await effect->animator->Finished();
        effect->isDying = false;
    }
    effect->SetActive(false);
}

}  // namespace quillmere::action
