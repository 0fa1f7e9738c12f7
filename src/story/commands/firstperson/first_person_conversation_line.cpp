/*
 * Stages a conversation on a small set of character slots, with two text boxes and a list of
 * answer buttons. Starting a row seats and moves the characters of String_5, plays the text of
 * String_1 and then offers the answers of String_3. Ending it waits for the answer if buttons are
 * up, then sends off the characters the next row does not name. The slots are shared by both
 * halves, and ResetCharacter makes one free to be given out again. The talker and box type stored
 * at the start decide at the end whether the text box stays.
 */
#include "story/commands/firstperson/first_person_conversation_line.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "records/user/character_server_table.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/choice/text_box_choice.h"
#include "story/commands/dialogue/speaker.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/ui_type_manager.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using tables::ScriptTable;
using Code = Enums::eStoryObjectType;

namespace {

// The x at which a slot without a character is parked.
constexpr float kOffStage = -800;
constexpr float kEntranceSettle = 0.05f;
constexpr Vec2 kNativeAnswerSize{640, 100};

/// The talker, the first part of `String_6`: -2 for nobody; a part that is no number stands for
/// a speaker without a character, whose line is still shown.
int TalkerOf(const ScriptTable& row) {
    return TryParseInt(Split(row.String_6, classic::StoryData::mSlash).front()).value_or(0);
}

// LeftOut, RightOut and None all count as off the stage, so Move treats a character coming from
// None as an entrance and not as a shift.
bool IsOnStage(FpcCharacter::Position place) {
    using enum FpcCharacter::Position;
    return place == LeftIn || place == RightIn || place == Center;
}

}  // namespace

QM_COMPONENT(FirstPersonConversationLine);

void FirstPersonConversationLine::Describe(Schema<FirstPersonConversationLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mFpcTextBox);
    QM_FIELD(mFpcCharacterTextBox);
    QM_FIELD(mLeftOutPos);
    QM_FIELD(mLeftInPos);
    QM_FIELD(mRightOutPos);
    QM_FIELD(mRightInPos);
    QM_FIELD(mCenterPos);
    QM_FIELD(mChoices);
    QM_FIELD(mChoiceParent);
    QM_FIELD(mHint);
    QM_FIELD(mCharacters);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mPutInAnimationTime);
    QM_FIELD(mPutInMoveAnimationTime);
    QM_FIELD(mPutOutAnimationTime);
    QM_FIELD(mPutInAnimationEase);
    QM_FIELD(mPutInMoveAnimationEase);
    QM_FIELD(mPutOutAnimationEase);
    QM_FIELD(mChoiceAnimationInterval);
    QM_FIELD(mChoiceDelay);
    QM_FIELD(mSmallTextBoxSize);
}

void FirstPersonConversationLine::Initialize() {
    mPositions = {{Position::LeftOut, mLeftOutPos},
                  {Position::LeftIn, mLeftInPos},
                  {Position::RightOut, mRightOutPos},
                  {Position::RightIn, mRightInPos},
                  {Position::Center, mCenterPos}};
    mFpcTextBox->InsertImage();
    const int title = session::CacheDataManager::Instance().seqTitle;
    const std::string kind = tables::UITypeManager::Instance().GetChoiceParticleType(title);
    // The particle is optional: without a template for this kind mChoiceParticle stays null, which
    // CloseAnswers checks before switching it off.
    if (const Ref<Object> particle = Assets::FindTemplate(Format("NormalChoice_{0}", kind))) {
        mChoiceParticle = particle->Clone(mChoiceLine);
        mChoiceParticle->SetActive(false);
    }
    mFpcCharacterTextBox->InsertImage();
    mFpcCharacterTextBox->mCanvasGroup->SetAlpha(0);
    const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
    // Without a hero row the index is 0. ShowAnswers compares the talker with it to choose the
    // size of the answer buttons.
    mMainChaIdx = hero ? hero->Seq_character : 0;
    // Puts every slot into the state that FreeSlot looks for, before the first row asks for one.
    for (const Ref<FpcCharacter>& slot : mCharacters) ResetCharacter(*slot);
    core::UGUIUtil::RefreshShader(GetObject(), true);
}

// ---- Who stands where

float FirstPersonConversationLine::MarkerX(Position place) const {
    const auto marker = mPositions.find(place);
    return marker == mPositions.end() ? 0 : marker->second->GetTransform().AnchoredPosition().x;
}

// IsFree is asked before the table is read, so the index is compared only for a slot that holds a
// character.
Ref<FpcCharacter> FirstPersonConversationLine::SlotOf(int character) const {
    for (const Ref<FpcCharacter>& slot : mCharacters) {
        if (!slot->IsFree() && slot->mCurrentCharacterTable->idx == character) return slot;
    }
    return nullptr;
}

// A slot must have lost both its character and its position. One whose character is still fading
// out has neither cleared until ResetCharacter runs at the end of the tween, so it is not given
// out early.
Ref<FpcCharacter> FirstPersonConversationLine::FreeSlot() const {
    for (const Ref<FpcCharacter>& slot : mCharacters) {
        if (slot->IsFree() && slot->mCurrentPosistion == Position::None) return slot;
    }
    return nullptr;
}

// An entry has at least five parts: character, place, costume part, offset and scale. The whole
// entry is refused if one of the numbers cannot be read, so callers never see a half-filled
// result. FpcCharacter is left for the caller to set.
std::optional<FirstPersonConversationLine::FpcAnimationInfo> FirstPersonConversationLine::ReadEntry(
    const std::string& entry) const {
    const auto parts = Split(entry, classic::StoryData::mComma);
    if (parts.size() < 5) return std::nullopt;
    const auto character = TryParseInt(parts[0]);
    const auto place = TryParseInt(parts[1]);
    // x and y share one part, split at a plain comma. A part without that comma leaves y empty,
    // and the entry is refused.
    const auto offset = Split(parts[3], ',');
    const auto x = TryParseFloat(offset.front());
    const auto y = offset.size() > 1 ? TryParseFloat(offset[1]) : std::nullopt;
    const auto scale = TryParseFloat(parts[4]);
    if (!character || !place || !x || !y || !scale) return std::nullopt;
    return FpcAnimationInfo{.CharacterIdx = *character,
                            .NextPos = *place,
                            .OffsetPos = {*x, *y},
                            .OffsetScale = *scale,
                            .EventPartInfo = parts[2]};
}

// Adds the tweens for one character and returns whether it changes place, which the caller takes
// as a reason to reset the text boxes. The slot must be set in info. The new place is not recorded
// here: ChangeCostumes does that, so it has to run after this, or from and to would be equal and
// nothing would move.
bool FirstPersonConversationLine::Move(const FpcAnimationInfo& info, std::vector<Tween>& moves) {
    FpcCharacter& slot = *info.FpcCharacter;
    const Position from = slot.mCurrentPosistion;
    const Position to{info.NextPos};
    // An entry that repeats the current place does nothing, even if its offset is a different one.
    if (from == to || from == Position::LeftOut || from == Position::RightOut) return false;
    Transform& place = slot.GetTransform();
    if (IsOnStage(from)) {
        moves.push_back(TweenAnchoredX(place, info.OffsetPos.x, mPutInMoveAnimationTime)
                            .SetEase(mPutInMoveAnimationEase));
    } else if (to == Position::Center) {
        // A character entering at the center does not slide: it is put at its x at once and fades
        // in. The combined texture is used for the length of the fade, and the completion checks
        // that the slot still exists before switching it off.
        place.SetAnchoredPosition({info.OffsetPos.x, place.AnchoredPosition().y});
        slot.SetUseCombinedTexture(true);
        const Ref<FpcCharacter> shown = info.FpcCharacter;
        moves.push_back(TweenFade(slot.mCanvasGroup, 1, mPutInAnimationTime)
                            .SetEase(mPutInAnimationEase)
                            .OnComplete([shown] {
                                if (shown) shown->SetUseCombinedTexture(false);
                            }));
    } else if (to == Position::RightIn || to == Position::LeftIn) {
        // Entering on the right starts from the RightOut marker and slides to the offset's x; the
        // left side mirrors this.
        const float start =
            MarkerX(to == Position::RightIn ? Position::RightOut : Position::LeftOut);
        place.SetAnchoredPosition({start, place.AnchoredPosition().y});
        // New characters are made with an alpha of 0, and the slide has no fade, so they must be
        // made visible here.
        slot.mCanvasGroup->SetAlpha(1);
        moves.push_back(TweenAnchoredX(place, info.OffsetPos.x, mPutInAnimationTime)
                            .SetEase(mPutInAnimationEase));
    }
    // A character sent to a place off the stage has nothing to animate, and is done at once.
    return true;
}

// Starts the costume changes and adds their tasks to changes for the caller to wait on. A costume
// is changed when the entry names a part, the tables know a costume for it and the slot does not
// wear it already. The new place is recorded for every entry, with or without a change.
void FirstPersonConversationLine::ChangeCostumes(const std::vector<FpcAnimationInfo>& infos,
                                                 std::vector<TaskHandle>& changes) {
    const auto& characters = CharacterTableManager::Instance();
    for (const FpcAnimationInfo& info : infos) {
        FpcCharacter& slot = *info.FpcCharacter;
        const std::string costume =
            characters.GetCostumeInfo(info.CharacterIdx, info.EventPartInfo);
        if (IsUseData(info.EventPartInfo) && IsUseData(costume) &&
            costume != slot.GetCurrentPartInfo()) {
            // Awaited as a task: a change that has nothing to do ends without a word.
            changes.push_back(StartTask(slot.GenerateAndPartChange(
                info.CharacterIdx, costume, info.OffsetPos, info.OffsetScale)));
        }
        slot.mCurrentPosistion = Position{info.NextPos};
    }
}

// Works in stages: seat the characters, wait until new ones are composed, start the moves, play
// the text or stay silent, then wait for the moves and costume changes still under way. The moves
// run while the text plays, so the row ends with whichever takes longest.
Task<> FirstPersonConversationLine::PutInFpcCharacter(ScriptRow row) {
    std::vector<FpcAnimationInfo> infos;
    bool entrance = false;
    const auto entries = Split(row->String_5, classic::StoryData::mSlash);
    if (entries.front() != tables::kNotSet) {
        std::vector<Future<bool>> composing;
        for (const std::string& entry : entries) {
            auto info = ReadEntry(entry);
            if (!info) {
                entrance = false;
                continue;
            }
            if (info->CharacterIdx == tables::kNotSetNumber || info->CharacterIdx == 0) {
                Debug::Log("일인칭 대화에서 캐릭터가 없는 대화창 사용.");
                entrance = false;
                continue;
            }
            info->FpcCharacter = SlotOf(info->CharacterIdx);
            // A character already seated keeps its slot. Seating a new one in a second slot would
            // show it twice.
            if (!info->FpcCharacter) {
                info->FpcCharacter = FreeSlot();
                if (!info->FpcCharacter) {
                    LogError(Format("FirstPersonConversationLine : no free place for character {0}",
                                    info->CharacterIdx));
                    // This entry is dropped, and the others of the row are still seated.
                    continue;
                }
                const std::string costume = CharacterTableManager::Instance().GetCostumeInfo(
                    info->CharacterIdx, info->EventPartInfo);
                Debug::Log("새캐릭터 : " + costume);
                // Composing is started for all new characters first and awaited after the loop, so
                // they are made side by side and not one after another.
                composing.emplace_back();
                info->FpcCharacter->NewCharacter(info->CharacterIdx, costume, info->OffsetPos,
                                                 info->OffsetScale, true,
                                                 composing.back().Setter());
                // Hidden until Move fades or slides it in; otherwise it would show before its
                // entrance.
                info->FpcCharacter->mCanvasGroup->SetAlpha(0);
                entrance = true;
            } else {
                info->FpcCharacter->SetUseCombinedTexture(false);
            }
            // A cell that does not name the character leaves its material as it is; one that
            // names a missing material leaves it plain.
            if (auto material = ChosenCharacterMaterial(row->String_8, info->CharacterIdx)) {
                info->FpcCharacter->SetMaterial(std::move(*material));
            }
            infos.push_back(*info);
        }
        for (Future<bool>& composed : composing) co_await composed;
        if (entrance) {
            co_await Seconds(kEntranceSettle);
            // Up to here the flag means that a new character needs a moment to settle. It starts
            // again from false because from now on it means that somebody changes place.
            entrance = false;
        }
    }

    std::vector<Tween> moves;
    // The assignment does not short-circuit, so Move runs for every entry. With a logical or, the
    // first entrance would leave the later characters where they are.
    for (const FpcAnimationInfo& info : infos) entrance |= Move(info, moves);
    if (entrance) resetTextBox();

    std::vector<TaskHandle> changes;
    const int talker = TalkerOf(*row);
    // Text is played when the row has a talker and a text and String_7 is not in use. Any other
    // row goes to the silent branch below.
    if (talker != tables::kNotSetNumber && IsUseData(row->String_1) && !IsUseData(row->String_7)) {
        // The text begins halfway through the entrance: with an animation of 0.4 seconds it waits
        // 0.2.
        if (entrance) co_await Seconds(mPutInAnimationTime * 0.5f);
        ChangeCostumes(infos, changes);
        // A value of 1 picks the character text box and lights everyone; any other picks the usual
        // box and lights the talker alone.
        if (row->Int_1 == 1) {
            mFpcTextBox->GetObject().Parent()->SetActive(false);
            mFpcCharacterTextBox->GetObject().Parent()->SetActive(true);
            SetWhite();
            co_await mFpcCharacterTextBox->StartConversation(row);
        } else {
            mFpcCharacterTextBox->GetObject().Parent()->SetActive(false);
            mFpcTextBox->GetObject().Parent()->SetActive(true);
            SetTalker(talker);
            co_await mFpcTextBox->StartConversation(row);
        }
    } else {
        ChangeCostumes(infos, changes);
        // A talker without a text still needs a name, since CloseAnswers hands mBackLogName to
        // SettleAnswers. String_2 comes first, then the full name from the tables, then an empty
        // name.
        if (talker != tables::kNotSetNumber && !IsUseData(row->String_1)) {
            const auto info = CharacterTableManager::Instance().GetCharacterInfo(talker);
            const std::string name = IsUseData(row->String_2) ? row->String_2
                                     : info                   ? info->GetCharacterFullName()
                                                              : "";
            *mBackLogName = Scene_Story::ReplaceString(name);
        }
        if (IsUseData(row->String_7)) SetWhite();
        co_await (entrance ? Seconds(mPutInAnimationTime) : NextFrame());
    }
    for (const Tween& move : moves) {
        // A move may have ended while the text was playing, and then there is nothing left to wait
        // for.
        if (move.IsActive()) co_await move;
    }
    for (TaskHandle& change : changes) co_await change;
}

// Lights the talker, puts it last among its siblings and grays the others. If no slot holds the
// talker, every seated character turns gray.
void FirstPersonConversationLine::SetTalker(int talker) {
    for (const Ref<FpcCharacter>& slot : mCharacters) {
        if (slot->IsFree()) continue;
        if (slot->mCurrentCharacterTable->idx == talker) {
            slot->SetWhite();
            slot->GetObject().SetAsLastSibling();
        } else {
            slot->SetGray();
        }
    }
}

void FirstPersonConversationLine::SetWhite() {
    for (const Ref<FpcCharacter>& slot : mCharacters) {
        if (!slot->IsFree()) slot->SetWhite();
    }
}

// The boxes are shown and hidden through their parents, which is also where isTextBoxActive looks.
void FirstPersonConversationLine::resetTextBox() {
    mFpcTextBox->GetObject().Parent()->SetActive(false);
    mFpcTextBox->ResetBox();
    mFpcCharacterTextBox->GetObject().Parent()->SetActive(false);
    mFpcCharacterTextBox->ResetBox();
}

// Parks the slot at x -800, clears its position and disposes of its character. FreeSlot asks for
// both the cleared position and the missing character, so neither step can be left out.
void FirstPersonConversationLine::ResetCharacter(FpcCharacter& slot) {
    Transform& place = slot.GetTransform();
    place.SetAnchoredPosition({kOffStage, place.AnchoredPosition().y});
    slot.mCurrentPosistion = Position::None;
    slot.Dispose();
}

bool FirstPersonConversationLine::isTextBoxActive() const {
    return mFpcTextBox->GetObject().Parent()->IsActive() ||
           mFpcCharacterTextBox->GetObject().Parent()->IsActive();
}

bool FirstPersonConversationLine::hasChoice() const {
    return mChoiceParent->IsActive();
}

// ---- The row

Task<> FirstPersonConversationLine::StartEventCoroutine(ScriptRow row) {
    co_await PutInFpcCharacter(row);
    co_await mNote.Open(row->Note);
    // Must be set before ShowAnswers, which sizes the buttons by the talker. RemoveFpcCharacter
    // later compares both values with the next row.
    mCurrentTalker = TalkerOf(*row);
    mCurrentTextBoxType = row->Int_6;
    if (IsUseData(row->String_3)) co_await ShowAnswers(row);
    co_await StoryEvent::StartEventCoroutine(row);
}

// The first button's clip stands for those of all buttons. The list must not be empty, as at
// throws then.
float FirstPersonConversationLine::AnswerClipLength() const {
    return mChoices.at(0)->mAnimation->GetState().length;
}

// Brings the buttons up one after another and leaves them waiting. The answer itself is awaited in
// CloseAnswers, when the row ends.
Task<> FirstPersonConversationLine::ShowAnswers(ScriptRow row) {
    if (IsUseData(row->String_9)) {
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    mChoiceParent->SetActive(true);
    mNotUseAutoPlay = true;
    // Cleared before a button is up. A true left from an earlier choice would let CloseAnswers go
    // on without an answer.
    Choice::mServerResponse = false;
    // The panel stays off until CloseAnswers turns it on again.
    classic::TouchPanel::Instance()->SetState(false);
    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // An answer needs a text, a command and a button: 3 texts with 2 commands and 4 buttons offer
    // 2 answers and log an error. Surplus commands are ignored without a message.
    const std::size_t count = std::min({texts.size(), commands.size(), mChoices.size()});
    if (count < texts.size()) {
        LogError(
            Format("FirstPersonConversationLine : row {0} has {1} answers, of which {2} can be "
                   "offered",
                   row->idx, texts.size(), count));
    }
    // A row with nobody talking, or with the hero talking, gets the wide buttons.
    const bool heroSide = mCurrentTalker == tables::kNotSetNumber || mCurrentTalker == mMainChaIdx;
    bool hasHints = false;
    for (std::size_t i = 0; i < count; ++i) {
        mChoices[i]->GetTransform().SetSizeDelta(heroSide ? kNativeAnswerSize : mSmallTextBoxSize);
        mChoices[i]->SetObject(static_cast<int>(i), texts[i], commands[i],
                               row->Int_5 == 1 ? "1" : "0");
        // The buttons overlap in time: a clip of 0.5 seconds and an interval of 0.2 bring up the
        // next one after 0.1.
        co_await Seconds(AnswerClipLength() * mChoiceAnimationInterval);
        hasHints |= mChoices[i]->mUseHint;
    }
    Debug::Log(Format("힌트 사용 여부 : {0}", hasHints));
    mHint->SetActive(hasHints);
    for (const auto& button : mChoices) button->ChoiceBoxReset();
    // The last button still has its clip to play.
    co_await Seconds(AnswerClipLength());
}

// Closes the row from the inside out: note, tip, answers, then characters. The answers come before
// the characters because CloseAnswers may wait for the player, and the characters stay in view
// until then.
Task<> FirstPersonConversationLine::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    if (mChoiceParent->IsActiveSelf()) co_await CloseAnswers();
    const TaskHandle leaving = StartTask(RemoveFpcCharacter(nextRow));
    // If the next row is an A017 too, the departures run on beside its start. Before any other
    // kind of row the stage must be empty first.
    if (GetObjectType(nextRow->ActionType) != Code::A017) co_await leaving;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

Task<> FirstPersonConversationLine::CloseAnswers() {
    mHint->SetActive(false);
    // Skipping the story ends the wait as well, since no answer may come then.
    co_await Until([] { return *Choice::mServerResponse || Scene_Story::mSceneStory->mSkip; });
    SettleAnswers(mChoices, *mBackLogName,
                  CharacterTableManager::Instance().GetNameColor(mCurrentTalker), mChoiceParticle);
    co_await EndOfFrame();
    // Gives the clip of the settled buttons time to play before PutAwayAnswers takes them away.
    co_await Seconds(AnswerClipLength());
    PutAwayAnswers(mChoices);
    co_await Seconds(mChoiceDelay);
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    mChoiceParent->SetActive(false);
    classic::TouchPanel::Instance()->SetState(true);
    // Leaves no old answer behind for the next choice.
    Choice::mServerResponse = false;
}

// Sends off the seated characters that the next row does not name and decides whether the text box
// is reset. For a next row that is not an A017 nobody is kept, so all of them leave.
Task<> FirstPersonConversationLine::RemoveFpcCharacter(ScriptRow nextRow) {
    const bool goesOn = GetObjectType(nextRow->ActionType) == Code::A017;
    std::vector<int> kept;
    if (goesOn) {
        for (const std::string& entry : Split(nextRow->String_5, classic::StoryData::mSlash)) {
            // The first part of the entry is enough here: a character stays seated even if
            // ReadEntry would refuse the rest of its entry.
            if (const auto character =
                    TryParseInt(Split(entry, classic::StoryData::mComma).front())) {
                kept.push_back(*character);
            }
        }
    }
    bool removed = false;
    for (const Ref<FpcCharacter>& slot : mCharacters) {
        if (slot->IsFree() ||
            std::ranges::find(kept, slot->mCurrentCharacterTable->idx) != kept.end()) {
            continue;
        }
        slot->SetUseCombinedTexture(true);
        removed = true;
        const Ref<FpcCharacter> leaving = slot;
        // Runs when the tween is over, so the slot stays taken while its character is still seen
        // leaving. By then the slot itself may be gone, hence the check.
        const auto reset = [this, leaving] {
            if (leaving) ResetCharacter(*leaving);
        };
        const Position place = slot->mCurrentPosistion;
        if (place == Position::Center) {
            TweenFade(slot->mCanvasGroup, 0, mPutOutAnimationTime)
                .SetEase(mPutOutAnimationEase)
                .OnComplete(reset);
        } else if (place == Position::RightIn || place == Position::LeftIn) {
            const float out =
                MarkerX(place == Position::RightIn ? Position::RightOut : Position::LeftOut);
            // Fade and slide last equally long; the slide alone carries the reset, so it runs
            // once.
            TweenFade(slot->mCanvasGroup, 0, mPutOutAnimationTime).SetEase(mPutOutAnimationEase);
            TweenAnchoredX(slot->GetTransform(), out, mPutOutAnimationTime)
                .SetEase(mPutOutAnimationEase)
                .OnComplete(reset);
        } else {
            // Off the stage already: nothing to see go, but the place is free again.
            ResetCharacter(*slot);
        }
    }

    // The box is kept when the next A017 has the same talker and box type, brings a text, offers
    // no answers, leaves String_7 unused, and nobody leaves. One difference is enough to reset it.
    bool resets = !goesOn || removed;
    if (goesOn) {
        const int nextTalker =
            TryParseInt(Split(nextRow->String_6, classic::StoryData::mSlash).front()).value_or(0);
        resets |= mCurrentTalker != nextTalker || mCurrentTextBoxType != nextRow->Int_6 ||
                  IsUseData(nextRow->String_3) || !IsUseData(nextRow->String_1) ||
                  IsUseData(nextRow->String_7);
    }
    if (resets) resetTextBox();
    // As long as the departure tweens, so a caller that awaits this sees the characters out.
    if (removed) co_await Seconds(mPutOutAnimationTime);
}

}  // namespace quillmere::commands
