/*
 * Brings the figures of a dialogue on and off the stage and sets their looks and faces.
 * SetCharacter takes an entry through GetCharacter, the skin lookup and MoveTo. ExitCharacter goes
 * through MoveOff, waits, and then hides the figures so that they can come back. mCharacters keeps
 * a figure once it is made, while mCharacterPos holds its slot only from entry to exit;
 * CameraTarget reads the first and SideOf the second. Entries, exits and changes of expression are
 * also written to the game data.
 */
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "story/action/characters/character_game.h"
#include "story/action/characters/data_character.h"
#include "story/action/characters/figure_tracks.h"
#include "story/action/dialog/dialog.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/stage/camera_game.h"

namespace quillmere::action {
namespace {

using engine::Ease;
using engine::ParseInt;
using engine::Ref;
using engine::Task;
using engine::Vec2;
using GameUtility::Split;

// MoveTo and MoveOff return the same durations that they give their tweens, so the callers' waits
// match the slides.
constexpr float kEnterSeconds = 0.3f;
constexpr float kExitSeconds = 0.15f;

/// Where the character's origin is when its waist is on the slot's point.
Vec2 PlaceIn(Position slot, const Character_Game& character) {
    // The spine is measured before scaling, so it is scaled here by the factor that GetCharacter
    // puts on the object; the two must agree. At a scale of 0.5, a spine at (0, 4) puts the origin
    // 2 below the slot's point.
    return Camera_Game::Instance().GetCharacterPostion(slot) -
           character.SpinePosition() * Data_Const::CharacterScale;
}

bool IsSide(Position slot) {
    return slot == Position::Left || slot == Position::Right;
}

// Expects Left or Right: whatever is not Left yields RightOut, so callers test IsSide first.
Position WingOf(Position side) {
    return side == Position::Left ? Position::LeftOut : Position::RightOut;
}

// An empty name clears the track, so that nothing of an earlier line stays on it.
void PlayOrClear(Character_Game& character, int track, const std::string& animation) {
    if (animation.empty()) {
        character.SetEmptyAnimation(track, 0);
    } else {
        character.SetAnimation(track, animation, false);
    }
}

}  // namespace

Ref<Character_Game> Dialog::GetCharacter(int characterIdx, bool create) {
    if (const auto made = mCharacters.find(characterIdx); made != mCharacters.end()) {
        return made->second;
    }
    if (!create) return {};

    const auto object =
        engine::Object::Create(engine::Format("Character_Game_{0}", characterIdx), mRespawnPos);
    object->GetTransform().SetLocalScale(Vec2(Data_Const::CharacterScale));
    object->AddComponent<engine::SkeletonAnimation>()->SetSortingLayer("Character");
    const auto character = object->AddComponent<Character_Game>();
    character->mCurrentCharactIdx = characterIdx;
    // Without default dresses, so that a line can take one off.
    character->Init(Data_Character::Instance().GetCharacterData(characterIdx), false);
    // Checked before the character enters mCharacters, so a failed creation leaves neither an
    // object nor an entry that a later call would find.
    if (!character->skeletonDataAsset()) {
        object->Destroy();
        throw std::runtime_error(engine::Format("Character {0} has no skeleton.", characterIdx));
    }
    return mCharacters[characterIdx] = character;
}

void Dialog::SetCharacterAnimation(Character_Game& character, const Data_CharacterInfo& look) {
    // The face falls back to the calm one, whereas cheek and etc are cleared when the look has
    // none.
    PlayOrClear(character, figure::kFaceTrack,
                look.FaceAnim.empty() ? figure::kCalmFace : look.FaceAnim);
    PlayOrClear(character, figure::kCheekTrack, look.CheekAnim);
    PlayOrClear(character, figure::kEtcTrack, look.EtcAnim);
}

Task<> Dialog::SetCharacter(std::vector<std::string> entries) {
    float waitTime = 0;
    // An entry reads "index,skins,slot", with the skins parted by percent signs: "12,a%b,1" is
    // character 12 in skins a and b, at the slot numbered 1. The moves are started without being
    // awaited, so all entries move together.
    for (const std::string& entry : entries) {
        const auto fields = Split(entry, SplitType::Comma);
        const int idx = ParseInt(fields.at(0));
        // Reading the third field here throws on a short entry, which is why the plain index into
        // the second one below is in range.
        const Position slot{ParseInt(fields.at(2))};
        Character_Game& character = *GetCharacter(idx, true);
        const auto look =
            Data_Character::Instance().GetCombineSkin(idx, Split(fields[1], SplitType::Percent));
        // Recorded after the creation and the skin lookup, so an entry that throws in either
        // leaves no record.
        GameAdmin::Instance().mGameData.AddCharacter(idx, entry);

        character.SetActive(true);
        character.SetDresses(true, {}, look.SkinInfo);
        character.SetAnimation(figure::kBodyTrack, figure::kIdle, true);
        SetCharacterAnimation(character, look);
        // A character that keeps its slot has its look renewed but neither moves nor fades, and
        // adds nothing to the wait.
        if (const Position* current = mCharacterPos.Find(idx); current && *current == slot)
            continue;

        waitTime = MoveTo(character, slot).value_or(waitTime);
        // ExitCharacter leaves a figure at alpha 0, so one that returns needs this fade to be
        // seen.
        character.StartTask(character.AlphaFade(1, mFadeTime));
        mCharacterPos[idx] = slot;
    }
    co_await engine::Seconds(waitTime);
}

std::optional<float> Dialog::MoveTo(Character_Game& character, Position slot) const {
    if (!IsSide(slot) && slot != Position::Center) return std::nullopt;

    engine::Transform& transform = character.GetTransform();
    // Off camera, a figure bound for a side is first set in that side's wing and slides in from
    // there, and one bound for the centre is set in place and only fades in. On camera it slides
    // from where it stands. With a camera width of 10, a figure at x = -12 bound for Left starts
    // at LeftOut; one at x = 4 slides across.
    if (std::abs(transform.WorldPosition().x) >= Camera_Game::Instance().CameraWidth()) {
        transform.SetWorldPosition(PlaceIn(IsSide(slot) ? WingOf(slot) : slot, character));
        if (!IsSide(slot)) return mFadeTime;
    }
    engine::TweenWorldPosition(character, PlaceIn(slot, character), kEnterSeconds)
        .SetEase(Ease::InOutSine);
    return kEnterSeconds;
}

Task<> Dialog::ExitCharacter(std::vector<int> characterIdx) {
    GameAdmin& admin = GameAdmin::Instance();
    std::vector<Ref<Character_Game>> leaving;
    float waitTime = 0;
    for (const int idx : characterIdx) {
        const auto character = GetCharacter(idx, false);
        if (!character) continue;
        // The record goes even if the character holds no slot, but it is left alone while
        // skipping.
        if (!admin.IsSkiping) admin.mGameData.RemoveCharacter(idx);
        if (!mCharacterPos.contains(idx)) continue;

        // The slot is read before it is erased. Erasing it ahead of the wait makes SideOf count
        // the character as gone while it still slides, and makes a repeated index fall out at the
        // test above.
        waitTime = MoveOff(*character, mCharacterPos.at(idx)).value_or(waitTime);
        mCharacterPos.erase(idx);
        leaving.push_back(character);
    }
    if (leaving.empty()) co_return;

    co_await engine::Seconds(waitTime);
    for (const auto& character : leaving) {
        // The wait is only that of the last exit, so an earlier one may still be sliding.
        engine::KillTweens(character->GetObject());
        character->SetAnimation(figure::kFaceTrack, figure::kCalmFace, false);
        character->SetActive(false);
        // Back at the respawn point, where MoveTo will find it on its next entry. A tween still
        // running would pull it away again, hence the kill first.
        character->GetTransform().SetLocalPosition(Vec2(0));
        character->SetAlpha(0);
    }
}

std::optional<float> Dialog::MoveOff(Character_Game& character, Position slot) const {
    if (slot == Position::Center) {
        character.StartTask(character.AlphaFade(0, mFadeTime));
        return mFadeTime;
    }
    if (!IsSide(slot)) return std::nullopt;
    engine::TweenWorldPosition(character, PlaceIn(WingOf(slot), character), kExitSeconds)
        .SetEase(Ease::InQuint);
    return kExitSeconds;
}

void Dialog::ChangeExpression(const std::string& entry) {
    // Recorded even when the character has not been created and the rest is passed over.
    GameAdmin::Instance().mGameData.EditFaceInfoToSA3(entry);
    const auto fields = Split(entry, SplitType::Comma);
    const auto character = GetCharacter(ParseInt(fields.at(0)), false);
    if (!character) return;

    // An empty face keeps the current one, an empty cheek clears its track, and etc is touched
    // only if the entry has a fourth field. "7,,blush" thus changes only the cheek of character 7.
    if (!fields.at(1).empty()) character->SetAnimation(figure::kFaceTrack, fields[1], false);
    PlayOrClear(*character, figure::kCheekTrack, fields.at(2));
    if (fields.size() > 3) PlayOrClear(*character, figure::kEtcTrack, fields[3]);
}

engine::Vec3 Dialog::CameraTarget(const std::string& characterIdx) {
    // Nothing is created here: an empty or unknown index gives the origin. A figure kept while off
    // stage still counts, and yields the place where it rests.
    const auto character =
        characterIdx.empty() ? nullptr : GetCharacter(ParseInt(characterIdx), false);
    if (!character) return engine::Vec3(0);

    // A taller figure draws the camera a little higher.
    const Vec2 nudge = character->SpinePosition() * 0.01f;
    // Only x follows the figure's place; y comes from its build. A spine at (0, 4), a head at y =
    // 6 and a world x of 3 give (3, 0.04 + 0.3, 0), so (3, 0.34, 0).
    return {nudge.x + character->GetTransform().WorldPosition().x,
            nudge.y + character->HeadPosition().y * 0.05f, 0};
}

int Dialog::SideOf(int talker) const {
    // A talker without a slot counts as Out and gives 0, the same as one in the centre.
    const Position slot = mCharacterPos.ValueOr(talker, Position::Out);
    if (slot == Position::Left) return -1;
    return slot == Position::Right ? 1 : 0;
}

}  // namespace quillmere::action
