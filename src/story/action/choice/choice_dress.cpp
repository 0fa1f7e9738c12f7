/*
 * Offers costumes on a carousel of figures, each with its own small choice. StartAction builds one
 * hidden, dressed character per "SA_38" entry, and RotateCharacters shows one of them and starts
 * Choice_Controller's column for it. Two tasks run side by side: mChoiceCoroutine is the turn,
 * mSetChoiceCoroutine the choice waiting for an answer. Next replaces both, and the choice's
 * callback sets mIsSelect, which ends StartAction. mCurrentIdx is -1 until the first turn, and
 * Reset, run by EndAction, destroys the characters.
 */
#include "story/action/choice/choice_dress.h"

#include <utility>

#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"
#include "records/content/dress_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "story/action/characters/character_game.h"
#include "story/action/characters/data_character.h"
#include "story/action/characters/figure_tracks.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/game_utility.h"
#include "story/action/stage/camera_game.h"
#include "story/action/ui/game_ui_manager.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

/// The fields of an "SA_38" entry, between "[,,]".
enum Field { kCharacter = 0, kFirstChoice, kSecondChoice, kTip };
/// The field of the first choice that holds the closet's entry.
constexpr std::size_t kDressField = 1;

constexpr float kPreviewFadeSeconds = 0.025f;
constexpr float kCarouselInSeconds = 0.3f;
constexpr float kCarouselOutSeconds = 0.15f;
constexpr float kTurnSeconds = 1.5f;

}  // namespace

QM_COMPONENT(Choice_Dress);

void Choice_Dress::Describe(engine::Schema<Choice_Dress>& s) {
    s.Base<Action>();
    QM_FIELD(mRespawnPos);
    QM_FIELD(mChoiceDressCanvas);
    QM_FIELD(mChoiceController);
    QM_FIELD(mLeftBtn);
    QM_FIELD(mRightBtn);
    QM_METHOD(Next);
}

void Choice_Dress::Init(const ActionInfo& info) {
    Action::Init(info);
    // A controller assigned through the scene is kept; the search is the fallback.
    if (!mChoiceController) mChoiceController = engine::FindComponent<Choice_Controller>();
    Deactivate();
    mChoiceDressCanvas->SetAlpha(0);
    Reset();
}

// Switches touches on the arrows' canvas and nothing else. Its alpha is faded separately by
// StartAction and EndAction.
void Choice_Dress::Activate() {
    mChoiceDressCanvas->SetBlocksRaycasts(true);
}

void Choice_Dress::Deactivate() {
    mChoiceDressCanvas->SetBlocksRaycasts(false);
}

void Choice_Dress::Reset() {
    for (const ChoiceDressInfo& info : mChoiceInfos) {
        if (info.character) info.character->GetObject().Destroy();
    }
    mChoiceInfos.clear();
    mLeftBtn->SetActive(false);
    mRightBtn->SetActive(false);
    mIsSelect = false;
    // From -1 the opening RotateCharacters(1) lands on entry 0, and DressInfo reports that there
    // is no figure to fade out first.
    mCurrentIdx = -1;
}

void Choice_Dress::SetCurrentIdx(int idx) {
    const int last = static_cast<int>(mChoiceInfos.size()) - 1;
    // Wraps around at both ends: with three entries, -1 gives 2 and 3 gives 0. It is not a modulo,
    // so 5 gives 0 as well.
    mCurrentIdx = idx < 0 ? last : idx > last ? 0 : idx;
}

// False before the first turn and after Reset, which is what guards the lookups by mCurrentIdx
// below.
bool Choice_Dress::DressInfo() const {
    return mCurrentIdx >= 0 && mCurrentIdx < static_cast<int>(mChoiceInfos.size());
}

bool Choice_Dress::GetDressItemSet() const {
    if (!DressInfo()) return false;
    const auto entry = session::CacheDataManager::Instance().Closet().GetDressRoomData(
        mChoiceInfos[mCurrentIdx].dressTid);
    return entry && entry->isSetDresses();
}

std::string Choice_Dress::GetDressName() const {
    return DressInfo() ? mChoiceInfos[mCurrentIdx].itemName : std::string();
}

Task<> Choice_Dress::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto offer = currentScript.FindParamType("SA_38");
    if (!offer) co_return;
    GameUIManager::Instance().ForcedSetTopUI();
    // Remembers that this line switched the bars, so that EndAction switches them back exactly
    // once.
    mBarsSwitched = true;

    for (const std::string& entry : Split(offer->param, SplitType::Slash)) {
        // The outer fields are split first, since the first choice is itself a list with
        // separators of its own. at() throws when an entry lacks a field, even an empty tip.
        const auto fields = Split(entry, SplitType::DoubleComma);
        ChoiceDressInfo info{.chaIdx = engine::ParseInt(fields.at(kCharacter)),
                             .choice_1 = fields.at(kFirstChoice),
                             .choice_2 = fields.at(kSecondChoice),
                             .tipText = fields.at(kTip)};
        // Choice_Base makes no use of this field, so choice_1 can carry the closet's entry and
        // still be passed to the controller unchanged.
        const std::string dress = Split(info.choice_1, SplitType::Comma).at(kDressField);
        if (!dress.empty()) info.dressTid = engine::ParseLong(dress);
        co_await Dress(info);
        // Dress fills in the character and the item name through its reference, so the info is
        // moved into the list only after it has finished.
        mChoiceInfos.push_back(std::move(info));
    }

    mChoiceCoroutine = StartTask(RotateCharacters(1));
    // A single costume has nothing to turn to, so the arrows and their canvas stay hidden.
    if (mChoiceInfos.size() > 1) {
        mLeftBtn->SetActive(true);
        mRightBtn->SetActive(true);
        engine::TweenFade(mChoiceDressCanvas, 1, kCarouselInSeconds);
        Activate();
    }
    while (!mIsSelect) co_await engine::NextFrame();
}

Task<> Choice_Dress::Dress(ChoiceDressInfo& info) {
    const auto row = Data_Character::Instance().GetCharacterData(info.chaIdx);
    if (!row) throw std::runtime_error(engine::Format("Character {0} has no row.", info.chaIdx));

    const auto object =
        engine::Object::Create(engine::Format("Character_Game_{0}", info.chaIdx), mRespawnPos);
    object->GetTransform().SetLocalScale(engine::Vec2(Data_Const::CharacterScale));
    object->GetTransform().SetLocalPosition(engine::Vec2(0));
    object->AddComponent<engine::SkeletonAnimation>()->SetSortingLayer("Character");
    const auto character = object->AddComponent<Character_Game>();
    character->mCurrentCharactIdx = info.chaIdx;
    info.character = character;
    character->Init(row, true);
    if (!character->skeletonDataAsset()) {
        throw std::runtime_error(engine::Format("Character {0} has no skeleton.", info.chaIdx));
    }

    const auto entry =
        session::CacheDataManager::Instance().Closet().GetDressRoomData(info.dressTid);
    // Without a closet entry the name stays empty, and the controller then shows no item name.
    if (entry) info.itemName = entry->productName();
    std::vector<std::shared_ptr<records::DressItemData>> dresses;
    // A set is worn just as the closet lists it. Other pieces go through GetCombineSkin by their
    // ids; with no entry the list of ids is empty.
    if (entry && entry->isSetDresses()) {
        dresses = entry->items();
    } else {
        std::vector<std::string> items;
        if (entry) {
            for (const auto& item : entry->items()) items.push_back(std::to_string(item->tid));
        }
        dresses = Data_Character::Instance().GetCombineSkin(info.chaIdx, items).SkinInfo;
    }
    // SetDresses reports back through a callback, which the future turns into something to await.
    // Its result is ignored; what counts is that the animation is not started before the callback
    // has come.
    const engine::Future<bool> repacked;
    character->SetDresses(true, [done = repacked.Setter()] { done(true); }, dresses);
    co_await repacked.Or(false);
    character->SetAnimation(figure::kBodyTrack, figure::kIdle, true);
    // The figure stays invisible until RotateCharacters brings it in.
    character->SetAlpha(0);
}

void Choice_Dress::Next(int dir) {
    // A turn counts as running through its closing wait, so quick taps on the arrows are dropped
    // rather than queued. Once a button is pressed the costume must stay, or the column would be
    // faded away while its answer is being sent.
    if (mChoiceCoroutine.IsRunning() || mChoiceController->IsSelect()) return;
    mChoiceCoroutine = StartTask(RotateCharacters(dir));
}

Task<> Choice_Dress::RotateCharacters(int dir) {
    if (DressInfo()) {
        co_await mChoiceInfos[mCurrentIdx].character->AlphaFade(0, kPreviewFadeSeconds);
        co_await mChoiceController->EndChoice();
        // The old choice has to be stopped before a new one starts. Left alone, it would go on
        // watching the same buttons and could run its callback too.
        mSetChoiceCoroutine.Stop();
    }
    SetCurrentIdx(mCurrentIdx + dir);
    ChoiceDressInfo& shown = mChoiceInfos[mCurrentIdx];
    shown.character->SetAlpha(0);
    // Places the object so that the figure's spine point, not its origin, stands at the centre.
    // The offset is multiplied by the scale given to the object in Dress: an offset of 2 at a
    // scale of 0.5 moves it by 1.
    shown.character->GetTransform().SetWorldPosition(
        Camera_Game::Instance().GetCharacterPostion(Position::Center) -
        shown.character->SpinePosition() * Data_Const::CharacterScale);
    co_await shown.character->AlphaFade(1, kPreviewFadeSeconds);

    std::vector<std::string> entries{shown.choice_1};
    if (!shown.choice_2.empty()) entries.push_back(shown.choice_2);
    // Started as a task of its own, because it lasts until the answer while the turn has to end
    // for Next to work again. The buttons of the second costume become "1_0" and "1_1". uiControl
    // is false since StartAction has already switched the bars.
    mSetChoiceCoroutine = StartTask(mChoiceController->SetChoice(
        std::move(entries), shown.tipText, shown.itemName, engine::Format("{0}_", mCurrentIdx),
        [this] { mIsSelect = true; }, false));
    // Holds mChoiceCoroutine open, so Next stays refused for 1.5 seconds after the new choice
    // starts.
    co_await engine::Seconds(kTurnSeconds);
}

Task<> Choice_Dress::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    // The switch is a toggle: a line without costumes never made it.
    if (std::exchange(mBarsSwitched, false)) GameUIManager::Instance().ForcedSetTopUI();
    if (mChoiceInfos.size() > 1) engine::TweenFade(mChoiceDressCanvas, 0, kCarouselOutSeconds);
    co_await engine::Seconds(kCarouselOutSeconds);
    // Runs after the wait because it hides the arrows at once, which would cut their fade short.
    Reset();
}

}  // namespace quillmere::action
