/*
 * Keeps the home's character figures: clones them from one of two originals, dresses them,
 * switches between them and shows changes of their factors. The current title decides the kind,
 * sprite parts for classic titles and skeletons for the others, and later calls tell the kind by
 * casting the figure. CreateCharacter() registers a figure under its id before ResetCharacter()
 * dresses it, because the lookups go through mCharacters. SetCurrentCharacter() then hides the
 * previous figure and shows the chosen one.
 */
#include "titlehome/scene.h"

#include "core/debug.h"
#include "core/util/object_pool.h"
#include "engine/gfx/camera.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/factor.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/bg_manager.h"
#include "titlehome/speech/speech_control_manager.h"
#include "ui/text/factor_text.h"

namespace quillmere::titlehome {

using namespace engine;
using classic::Character;
using classic::CharacterBase;
using classic::CharacterGraphic;
using records::Ptr;
using records::UserUniqueFactor;
using session::Store;

namespace {

constexpr int kHeroineId = 1;

/// A slot whose costume is unknown gives an empty entry, which the figure skips.
Scene::Dresses EquippedDresses(int id) {
    Scene::Dresses dresses;
    // A character without user data gives an empty list, not one empty entry per slot.
    if (const auto character = Store().userData()->GetUserTitleCharacterData(id)) {
        for (const std::int64_t tid : character->slots()) {
            dresses.push_back(Store().Closet().GetDressItemData(tid));
        }
    }
    return dresses;
}

}  // namespace

QM_COMPONENT(Scene);

void Scene::Describe(Schema<Scene>& s) {
    QM_FIELD(mCamera);
    QM_FIELD(mBackground);
    QM_FIELD(mOrgCharacter);
    QM_FIELD(mOrgCharacterLegacy);
    QM_FIELD(mFactorPool);
    QM_FIELD(mSpeechControl);
}

void Scene::OnCreate() {
    // Without the template the map stays empty, and ScaleOf() answers 1 for every figure.
    if (const auto scaler = Assets::Current().BuiltIn().LoadTemplate("LegacyTitleScaler")) {
        mScalerMap = scaler->GetComponent<LegacyTitleScaler>()->ToMap();
    }
}

void Scene::InitBackground() {
    tables::BgManager& groups = tables::BgManager::Instance();
    groups.InitializeFromAssetBundle("BGGroupTableCloset");
    const auto group = groups.FirstValidIndex();
    // The table must be loaded before a group can be picked. When none is valid, the error is
    // logged and the background stays as it was.
    if (!group) {
        return Debug::LogErrorFormat("{0} : {1} - 유효한 옷장 배경이 없습니다.", "Scene",
                                     "InitBackground");
    }
    mBackground->SetBackground(*group, Vec2(0), Enums::eStoryObjectType::NONE, false);
}

void Scene::ResetCamera() {
    mCamera->GetTransform().SetAnchoredPosition(Vec2(0));
}

Task<Scene::Figure> Scene::CreateCharacter(int id, bool active) {
    // The originals serve only as patterns and stay hidden; the copy goes under the same parent
    // and gets its own active state.
    mOrgCharacter->SetActive(false);
    mOrgCharacterLegacy->SetActive(false);
    const Object& original = Store().currentTitleIsClassic() ? mOrgCharacterLegacy->GetObject()
                                                             : mOrgCharacter->GetObject();
    const Ref<Object> copy = original.Clone(original.Parent());
    copy->SetName(Format("Character_{0}", id));
    copy->SetActive(active);

    const Figure figure = copy->GetComponent<CharacterBase>();
    const Ref<Object> button = ProcressivityButton(*copy);
    if (button) button->SetActive(id == kHeroineId);
    if (Store().currentTitleIsClassic()) {
        const float scale = ScaleOf(id);
        figure->SetId(id);
        copy->GetTransform().SetLocalScale(Vec2(scale));
        // The button sits inside the scaled figure, so the inverse scale keeps its size: at 0.8
        // the button gets 1.25, and the two multiply to 1.
        if (button) button->GetTransform().SetLocalScale(Vec2(1 / scale));
    } else {
        WatchFactors(id);
    }

    // The id is listed only when the map accepts it, so it does not appear twice. This must
    // precede ResetCharacter(), which finds the figure by id.
    if (mCharacters.emplace(id, figure).second) mCharacterIds.push_back(id);
    co_await ResetCharacter(id);
    co_return figure;
}

// A sprite figure takes its current costume at once and ignores `extra`; a skeleton is
// initialised, dressed and awaited. The callback runs for either kind, but not when the id has no
// figure.
Task<> Scene::ResetCharacter(int id, Dresses extra, std::function<void()> callback) {
    if (const auto parts = SpriteFigure(id)) {
        const auto costume = tables::CharacterTableManager::Instance().GetCurrentCostumeInfo(id);
        parts->NewCharacter(id, costume, Vec2(0), 1, false);
    } else if (const auto skeleton = SkeletonFigure(id)) {
        skeleton->Init(action::Data_Character::Instance().GetCharacterData(id), true);
        Dresses dresses = EquippedDresses(id);
        // The extras go after the equipped dresses, so both reach the figure in a single call.
        dresses.insert(dresses.end(), extra.begin(), extra.end());
        const Future<bool> repacked;
        skeleton->SetDresses(true, [repacked] { repacked.Set(true); }, dresses);
        // Holds the task until SetDresses() reports back, so the animation and the callback come
        // after the dresses are in place.
        co_await repacked;
        skeleton->SetAnimation(0, "action_1", true);
    } else {
        co_return;
    }
    if (callback) callback();
}

Scene::Figure Scene::GetCharacter(int id) const {
    const auto entry = mCharacters.find(id);
    return entry == mCharacters.end() ? nullptr : entry->second;
}

Ref<Character> Scene::SpriteFigure(int id) const {
    // A dynamic_cast of a null pointer gives null, so a missing figure and one of the other kind
    // need no separate checks.
    return dynamic_cast<Character*>(GetCharacter(id).Get());
}

Ref<CharacterGraphic> Scene::SkeletonFigure(int id) const {
    return dynamic_cast<CharacterGraphic*>(GetCharacter(id).Get());
}

int Scene::firstCharacterId() const {
    return mCharacterIds.empty() ? kHeroineId : mCharacterIds.front();
}

// Looks up the title first and then the character; a gap at either step means 1. CreateCharacter()
// divides by the result, so a stored scale must not be 0.
float Scene::ScaleOf(int id) const {
    const auto title = mScalerMap.find(Store().seqTitle);
    const float* scale = title == mScalerMap.end() ? nullptr : title->second.Find(id);
    return scale ? *scale : 1;
}

Ref<Object> Scene::ProcressivityButton(const Object& figure) {
    // The child is spelled "ProcessivityButton", unlike this method, and its parent differs
    // between the two kinds of figure.
    return figure.Find(Store().currentTitleIsClassic() ? "FinalImage/ProcessivityButton"
                                                       : "SkeletonGraphic/ProcessivityButton");
}

void Scene::ShowProgressOnOff(bool on) {
    // Kept so that a later refresh, such as after a guest has left, can restore what was last
    // asked.
    mProgressShown = on;
    RefreshProgressButton();
}

void Scene::ShowProgressButton(bool on) {
    ShowProgressOnOff(on);
    SummonCloset(on);
}

void Scene::RefreshProgressButton() {
    const Figure heroine = GetCharacter(kHeroineId);
    const auto button = heroine ? ProcressivityButton(heroine->GetObject()) : nullptr;
    if (!button) return;
    // Only a guest summoned by the heroine hides the button; one standing with another character
    // does not.
    const bool guest = mSummon.figure() && mSummon.summonerId() == kHeroineId;
    button->SetActive(mProgressShown && !guest && Store().currentTitleData()->hasProgress);
}

void Scene::SetCurrentCharacter(int id) {
    const Figure figure = GetCharacter(id);
    // An unknown id changes nothing, and the current figure stays on stage.
    if (!figure) return;
    mCharacterId = id;
    // Hiding comes before showing: when the same character is chosen again, the figure is switched
    // off and on, and ends up visible.
    if (const Figure previous = currentCharacter()) previous->SetActive(false);
    const auto skeleton = SkeletonFigure(id);
    // Lower ids get higher numbers: among three characters, ids 1, 2 and 3 get 2, 1 and 0.
    if (skeleton) skeleton->SetDrawOrder(characterCount() - id);
    figure->SetActive(true);
    mCurrentCharacter.Set(figure);
    mCurrentCharacterIdOrder =
        static_cast<int>(std::ranges::find(mCharacterIds, id) - mCharacterIds.begin());
    // Comes last, when the new figure is active and already set as the current one.
    if (skeleton) CharSpeech();
}

void Scene::SetCurrentCharacterWithIdOrder(int place) {
    const int count = static_cast<int>(mCharacterIds.size());
    // With one figure there is nothing to step to, and with none the remainder below would divide
    // by zero.
    if (count < 2) return;
    std::ranges::sort(mCharacterIds);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With three figures, place -1 gives 2 and place 3 gives 0.
    SetCurrentCharacter(mCharacterIds[(place % count + count) % count]);
}

void Scene::WatchFactors(int id) {
    const auto announce = [this, id](std::int64_t key, const Ptr<UserUniqueFactor>& before,
                                     const Ptr<UserUniqueFactor>& after) {
        // Skips factors that were removed and records whose own id does not match the key.
        if (!after || after->seq_factor != key) return;
        const auto definition = Store().GetUniqueFactor(key);
        if (!definition || definition->seqCharacter != id) return;
        // A factor with no earlier record counts from 0: from 3 to 5 announces 2, and a first
        // value of 4 announces 4.
        const int change = after->value - (before ? before->value : 0);
        if (change != 0) StartTask(showFactorChanged(key, change));
    };
    CompositeDisposables& subscription = mUniqueFactorDisposables[id];
    // Ends an earlier subscription for this character, so that creating it again does not announce
    // each change twice.
    subscription.Dispose();
    subscription = Store().userData()->Subscribe(*this, {.uniqueFactorObserver = announce});
}

Task<> Scene::showFactorChanged(std::int64_t factorId, int change) {
    // Each change takes its own indicator from the pool and returns it only after the animation,
    // so changes close together do not share one.
    const Ref<Object> indicator = mFactorPool->Spawn();
    const auto factor = indicator->GetComponent<action::Factor>();
    factor->SetFactorImage(factorId);
    const auto definition = Store().GetUniqueFactor(factorId);
    // Written as the story writes the changes on the same plate: the sign, a blank, the amount.
    co_await factor->FactorChangeAnimation(
        ui::FactorChangeText(change, definition ? definition->maxValue : 0, true));
    mFactorPool->Despawn(indicator);
}

void Scene::Dispose() {
    for (const int id : mCharacterIds) {
        // Both kinds are tried for each id, and the cast that does not fit gives null and is
        // skipped.
        if (const auto parts = SpriteFigure(id)) parts->Dispose();
        if (const auto skeleton = SkeletonFigure(id)) skeleton->Dispose();
    }
    // The observers capture this scene, so they are ended here before their entries are dropped.
    for (auto& [id, subscription] : mUniqueFactorDisposables) subscription.Dispose();
    mUniqueFactorDisposables.clear();
}

}  // namespace quillmere::titlehome
