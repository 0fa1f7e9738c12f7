/*
 * Ties a request to the title visit, scene and popup it was asked under, and later tells which of
 * them has gone. The `Asker` guards set two world-local values that `Now` reads once;
 * `HandOnAtEndOfFrame` then settles the owner, and `Exchange` waits for that before it has `Gone`
 * asked.
 */
#include "net/owner.h"

#include "core/scene/bc_layer.h"
#include "core/scene/bc_scene.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "session/store.h"

namespace quillmere::net {

using session::Store;

namespace {

/// The screen named as the asker, or none.
engine::WorldLocal<engine::Ref<const engine::Component>> sAsker;
/// Whether what is asked now is the game's own, held by no screen.
engine::WorldLocal<bool> sForTheGame;

}  // namespace

Owner::Asker::Asker(const engine::Component& asker)
    : mOuter(*sAsker), mOuterForTheGame(*sForTheGame) {
    *sAsker = &asker;
    *sForTheGame = false;
}

Owner::Asker::Asker(ForTheGame) : mOuter(*sAsker), mOuterForTheGame(*sForTheGame) {
    *sAsker = nullptr;
    *sForTheGame = true;
}

// Puts the outer values back, so nested guards must end in the reverse order of their making.
Owner::Asker::~Asker() {
    *sAsker = mOuter;
    *sForTheGame = mOuterForTheGame;
}

Owner Owner::Now(bool ofTitle, bool ofScreen) {
    Owner owner;
    if (ofTitle) owner.mVisit = Store().titleVisit();
    // With `mHadScene` and `mHadLayer` still false, `Gone` can report nothing but the title's
    // visit.
    if (!ofScreen || *sForTheGame) return owner;
    const auto& scenes = core::BCSceneManager::Instance();
    owner.mScene = scenes.SceneCount() > 0 ? scenes.TopScene() : nullptr;
    owner.mHadScene = static_cast<bool>(owner.mScene);
    if (const auto& asker = *sAsker) {
        owner.mLayer = asker->GetComponentInParent<core::BCLayer>();
    } else if (owner.mScene) {
        owner.mLayer = owner.mScene->TopLayer();
    }
    owner.mHadLayer = static_cast<bool>(owner.mLayer);
    // Noted as 3 and later read as 4, the count makes `Gone` report the popup, even if the same
    // layer is active again.
    if (owner.mLayer) owner.mOpening = owner.mLayer->openings;
    return owner;
}

engine::Task<> Owner::HandOnAtEndOfFrame(std::shared_ptr<Owner> owner) {
    co_await engine::EndOfFrame();
    const auto& layer = owner->mLayer;
    if (!(layer && layer->isActivated && layer->openings == owner->mOpening)) {
        owner->mHadLayer = false;
    }
    owner->mSettled = true;
}

std::string_view Owner::Gone() const {
    // Checked first, because `OnlyItsScreenIsGone` relies on it: if popup and visit are both gone,
    // naming the popup would let the answer into another visit's data.
    if (mVisit && Store().titleVisit() != *mVisit) return "the title's visit";
    if (mHadScene && !mScene) return kSceneGone;
    if (mHadLayer && !(mLayer && mLayer->isActivated && mLayer->openings == mOpening)) {
        return kPopupGone;
    }
    return {};
}

}  // namespace quillmere::net
