/*
 * Plays the lines of the character on one side of the screen. A row prepares the portrait, brings
 * it in if it is away, changes its face, shows the line and offers any answers. The end puts the
 * answers away and decides from the next row whether the speaker stays. `mCurrentState` carries
 * that decision over: only a speaker that is `OUT` makes an entrance. `mCurrentPartInfo` keeps the
 * last look, from which the next line's change of face begins.
 */
#include "story/commands/dialogue/speaker.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/choice/choice_timer.h"
#include "story/commands/choice/text_box_choice.h"
#include "story/commands/dialogue/speaker_character.h"
#include "story/commands/dialogue/speaker_text_box.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/expression_manager.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using tables::ScriptTable;
using Code = Enums::eStoryObjectType;
using LogType = classic::PopupBackLog::LogType;

namespace {

constexpr std::size_t kAnswersBesideTheLine = 3;

bool IsLeftRow(Code code) {
    return code == Code::A001 || code == Code::A003;
}
bool IsRightRow(Code code) {
    return code == Code::A002 || code == Code::A004;
}

int BackgroundNumber(const ScriptTable& row) {
    // Takes the first number of the list: "12,3" gives 12. Cells that do not start with a number
    // all give `kNotSetNumber`, so they compare as the same background.
    return TryParseInt(Split(row.BgIdx, ',').front()).value_or(tables::kNotSetNumber);
}

Color MoodColor(int expression) {
    return tables::ExpressionManager::Instance().GetExpressionColor(expression);
}

/// The costume with the face and the brows of another part list, if that has any.
std::string WithFaceOf(const std::string& costume, const std::string& other) {
    auto parts = Split(costume, ',');
    const auto shown = Split(other, ',');
    for (const std::size_t layer : {tables::kFace, tables::kAccessory2}) {
        // Only these two layers are copied, and a layer that either list is too short for is left
        // as it was.
        if (layer < parts.size() && layer < shown.size()) parts[layer] = shown[layer];
    }
    return Join(",", parts);
}

}  // namespace

// Looks for the character's number, a comma and the material's number. In "12,3" character 12 gets
// 3, while character 2 is not found, because the lookbehind refuses a match inside a longer
// number. An empty optional means that the cell chooses nothing for the character, which callers
// can tell apart from a loaded material.
std::optional<std::shared_ptr<Material>> ChosenCharacterMaterial(const std::string& cell,
                                                                 int character) {
    const auto match = Regex(Format("(?<![0-9]){0},[ ]*([0-9]*)", character)).Match(cell);
    const auto number = match ? TryParseInt(match->Group(1)) : std::nullopt;
    if (!number) return std::nullopt;
    const std::string name = EnumName(Enums::eSoftMaskableMaterial{*number});
    return Assets::Current().BuiltIn().Load<Material>("Material/SoftMaskable/" + name);
}

std::shared_ptr<Material> CharacterMaterial(const std::string& cell, int character) {
    return ChosenCharacterMaterial(cell, character).value_or(nullptr);
}

QM_COMPONENT(Speaker);

void Speaker::Describe(Schema<Speaker>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mIsLeft);
    QM_FIELD(mAnimation);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mSpeakerTextBox);
    QM_FIELD(mChoices);
    QM_FIELD(mChoiceTimer);
    QM_FIELD(mSpeakerCharacter);
    QM_FIELD(mHint);
    QM_FIELD(mAnimationInterval);
    QM_FIELD(mChoiceAnimationInterval);
    QM_FIELD(mInAnimationTime);
    QM_FIELD(mAnimationOffset);
}

// Joins the side and the move, as in "LeftIn" or "RightOut".
std::string Speaker::Clip(std::string_view move) const {
    return std::string(mIsLeft ? "Left" : "Right").append(move);
}

void Speaker::Initialize() {
    mSpeakerTextBox->Initialize();
    mChoiceTimer->Initialize();
    mSpeakerCharacter->MaskImageSetting();
    mChoiceParticle = MakeChoiceParticle("NormalChoice", mChoiceLine);
    core::UGUIUtil::RefreshShader(GetObject(), true);
    // Puts the speaker in the pose that follows an exit, from which the first row's entrance can
    // start.
    mAnimation->JumpToEnd(Clip("Out"));
}

/// Builds a first portrait, so that the compositor and the shaders are ready before the first row.
Task<> Speaker::Preload() {
    if (!CharacterTableManager::Instance().GetCharacterInfo(1)) co_return;
    Future<bool> built;
    mSpeakerCharacter->SetMaskCharacter(1, "-2,-2,-2,-2,-2,-2,-2,-2,-2,-2", true, false,
                                        built.Setter());
    co_await built;
}

void Speaker::ResetPosition() {
    mSpeakerCharacter->Dispose();
    GetTransform().SetLocalScale(Vec2(1));
    mSpeakerCharacter->GetTransform().SetLocalScale(Vec2(1));
}

Task<> Speaker::StartEventCoroutine(ScriptRow row) {
    // Compared before the new character is stored. A change of speaker forgets the old look, so
    // the next portrait does not borrow another character's face.
    if (row->Int_1 != mCurrentCharacter) mCurrentPartInfo.clear();
    mCurrentCharacter = row->Int_1;
    mCurrentBgIndex = BackgroundNumber(*row);
    // Rows other than A001 to A004 only record the character and the background and then go
    // straight to the base event.
    if (!IsLeftRow(mCurrentStoryObjectType) && !IsRightRow(mCurrentStoryObjectType)) {
        co_return co_await StoryEvent::StartEventCoroutine(row);
    }

    const bool thinks = IsUseData(row->Int_6) && row->Int_6 != 0;
    // Not awaited: the box changes its theme while the portrait is being built.
    StartTask(mSpeakerTextBox->UseThinkTheme(thinks, mSpeakerTextBox->mAnimatedFitter->duration));
    // Set before `WriteBackLog`, which reads the name from here; the settling of the answers uses
    // it later too.
    backLogName = mSpeakerTextBox->SetTextSetting(row->Int_1, row->String_2);
    WriteBackLog(*row);

    const bool hasNewLook = co_await PreparePortrait(row);
    mSpeakerTextBox->SetText(row->String_1);
    // `Enter` returns before its clip is over, and the result is what remains of it. A speaker
    // already on screen has nothing left to wait for.
    const float entranceLeft = mCurrentState == State::OUT ? co_await Enter() : 0;
    // Without a portrait there is no look to change, and the voice and text do not wait for the
    // rest of the entrance.
    if (mSpeakerCharacter->IsActiveSelf()) {
        ChangeLook(*row, hasNewLook, entranceLeft);
        co_await Seconds(entranceLeft);
    }

    PlayVoice(*row);
    co_await mSpeakerTextBox->StartEvent();
    co_await mNote.Open(row->Note);
    if (IsUseData(row->String_3)) co_await ShowAnswers(row);
    co_await StoryEvent::StartEventCoroutine(row);
}

void Speaker::WriteBackLog(const ScriptTable& row) const {
    LogType type = LogType::TYPE_C;
    // Type C is a line with neither a character nor a name. Otherwise the hero gets A and everyone
    // else B, including a name given without a character.
    if ((row.Int_1 != 0 && IsUseData(row.Int_1)) || IsUseData(row.String_2)) {
        const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
        type = hero && hero->Seq_character == row.Int_1 ? LogType::TYPE_A : LogType::TYPE_B;
    }
    classic::AddToBackLog(type,
                          {.script = Scene_Story::ReplaceString(row.String_1),
                           .name = backLogName.value_or(""),
                           .nameColor = CharacterTableManager::Instance().GetNameColor(row.Int_1)});
}

Task<bool> Speaker::PreparePortrait(ScriptRow row) {
    const CharacterTableManager& characters = CharacterTableManager::Instance();
    const int speaker = row->Int_1;
    // Zero or less means a line without a portrait and is no error; only a positive number that
    // the table lacks is logged. Either way the portrait is set to character 0.
    if (speaker <= 0 || !characters.GetCharacterInfo(speaker)) {
        if (speaker > 0) Debug::LogErrorFormat("Speaker : there is no character {0}", speaker);
        mSpeakerCharacter->SetMaskCharacter(0, "", true, false);
        co_return false;
    }
    // `look` is how the portrait should end up and `shown` is how it starts. The result tells
    // `ChangeLook` whether a second picture has been composed to change into.
    const std::string look = characters.GetCostumeInfo(speaker, row->String_5);
    // A speaker comes in with the plain face and then takes the row's; one who goes on talking
    // changes from the face of the line before.
    const std::string before = std::exchange(mCurrentPartInfo, look);
    const std::string shown =
        before.empty() ? classic::Character::ConvertPartInfo(look, true) : WithFaceOf(look, before);
    Future<bool> built;
    mSpeakerCharacter->SetMaskCharacter(speaker, shown, true, false, built.Setter());
    co_await built;
    mSpeakerCharacter->SetMaterial(CharacterMaterial(row->String_8, speaker));
    // The portrait already shows the row's look, so no second picture is needed.
    if (shown == look) co_return false;

    Future<bool> composed;
    mSpeakerCharacter->GenerateTexture(speaker, look, mSpeakerCharacter->drawRect(), Vec2(0), 1,
                                       composed.Setter());
    co_return co_await composed;
}

// Waits for the first part of the entrance and returns the seconds left. A clip of one second at
// an offset of 0.25 waits 0.25 and returns 0.75, so the caller can start the change of look while
// the portrait still moves.
Task<float> Speaker::Enter() {
    const float length = mAnimation->Length(Clip("In"));
    mSpeakerCharacter->SetUseCombinedTexture(true);
    // A colour change left from an earlier line would overwrite the colour set next.
    KillTweens(mSpeakerCharacter->mColorImg);
    mSpeakerCharacter->mColorImg->SetColor(MoodColor(1));
    mAnimation->Play(Clip("In"));
    co_await Seconds(length * mAnimationOffset);
    mCurrentState = State::IN;
    mSpeakerCharacter->GlossBackground(mIsLeft ? 270 : -90, mIsLeft ? -90 : 270);
    co_return length * (1 - mAnimationOffset);
}

void Speaker::ChangeLook(const ScriptTable& row, bool hasNewLook, float entranceLeft) {
    if (IsUseData(row.String_6)) {
        // A mood that is no number falls back to 1, the one that `Enter` starts from.
        StartTask(mSpeakerCharacter->ColorLerp(MoodColor(TryParseInt(row.String_6).value_or(1))));
    }
    const auto showParts = Guard([this] {
        // Checked when it runs, not when it is made. By then the speaker may be leaving or making
        // room for answers, and both of those moves keep the combined picture.
        if (mCurrentState == State::IN) mSpeakerCharacter->SetUseCombinedTexture(false);
    });
    if (hasNewLook) {
        StartTask(
            mSpeakerCharacter->PartChange(row.Int_1, Vec2(0), 1, -1, [=](bool) { showParts(); }));
    } else {
        // With no new face to blend in, the parts return once the entrance is over.
        DelayedCall(*this, entranceLeft, showParts);
    }
}

Task<> Speaker::ShowAnswers(ScriptRow row) {
    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // Without commands no answer is offered at all. Five texts with four commands offer at most
    // four, and the shortfall is logged.
    const std::size_t count =
        IsUseData(row->String_4) ? std::min({texts.size(), commands.size(), mChoices.size()}) : 0;
    if (count < texts.size()) {
        Debug::LogErrorFormat("Speaker : row {0} has {1} answers, of which {2} can be offered",
                              row->idx, texts.size(), count);
    }
    if (count == 0) co_return;

    mShowsTip = IsUseData(row->String_9);
    if (mShowsTip) StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    mShowsAnswers = mNotUseAutoPlay = true;
    // Cleared before any button is set up, because `CloseAnswers` waits for this flag and a value
    // left from earlier would end that wait at once.
    Choice::mServerResponse = false;
    classic::TouchPanel::Instance()->SetState(false);
    if (count > kAnswersBesideTheLine) co_await MakeRoomForAnswers();
    co_await Seconds(mInAnimationTime);

    bool hasHints = false;
    for (std::size_t i = 0; i < count; ++i) {
        mChoices[i]->SetObject(static_cast<int>(i), texts[i], commands[i],
                               row->Int_5 == 1 ? "1" : "0");
        hasHints |= mChoices[i]->mUseHint;
        co_await Seconds(AnswerClipLength() * mChoiceAnimationInterval);
    }
    // Covers every button, used or not, and undoes the dimming that an earlier row may have left.
    for (const auto& button : mChoices) button->ChoiceBoxReset();
    mHint->SetActive(hasHints);
    co_await Seconds(AnswerClipLength() * mChoiceAnimationInterval);
    co_await AwaitShown(mChoices);
}

Task<> Speaker::MakeRoomForAnswers() {
    constexpr float kTimeToRead = 1.25f;
    // Leaves time to read the line before the move to the answers; with no text box on screen
    // there is nothing to read.
    if (mSpeakerTextBox->IsActiveSelf()) co_await Seconds(kTimeToRead);
    // Set before the clip, so that a pending switch back to the separate parts finds another state
    // than `IN` and leaves the combined picture alone.
    mCurrentState = State::Choice5_IN;
    mSpeakerCharacter->SetUseCombinedTexture(true);
    co_await mAnimation->PlayToEnd(Clip("In_Choice"));
}

// The first button stands for all of them; `at` throws if the list is empty.
float Speaker::AnswerClipLength() const {
    return mChoices.at(0)->mAnimation->GetState().length;
}

Task<> Speaker::EndEventCoroutine(ScriptRow nextRow) {
    co_await mNote.Close();
    // Taking the flag and clearing it in one step closes the tip once, and only if this speaker
    // opened it.
    if (std::exchange(mShowsTip, false)) classic::ChoiceTip::Instance().End();
    if (std::exchange(mShowsAnswers, false)) co_await CloseAnswers();

    // Has to be asked before the next line stores the new background, since it compares the two.
    const bool stays = StaysFor(*nextRow);
    mCurrentBgIndex = BackgroundNumber(*nextRow);
    // After many answers even a speaker who stays plays an exit and becomes `OUT`, so the next row
    // brings them in again. One who stays in state `IN` matches neither branch and remains on
    // screen.
    if (stays && mCurrentState == State::Choice5_IN) {
        BecomeOut();
        // The blank in the second name is part of it.
        co_await mAnimation->PlayToEnd(mIsLeft ? "LeftOut_Choice" : "RightOut _Choice");
    } else if (!stays && mCurrentState != State::OUT) {
        co_await Leave(nextRow);
    }
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

Task<> Speaker::CloseAnswers() {
    mHint->SetActive(false);
    // The picked answer is settled only after the server's reply has come in, or at once when the
    // reader skips.
    co_await Until([] { return *Choice::mServerResponse || Scene_Story::mSceneStory->mSkip; });
    SettleAnswers(mChoices, backLogName.value_or(""),
                  CharacterTableManager::Instance().GetNameColor(mCurrentCharacter),
                  mChoiceParticle);
    // Gives the animators a frame to enter their closing state before its length is read.
    co_await NextFrame();
    co_await Seconds(AnswerClipLength());
    PutAwayAnswers(mChoices);
    classic::TouchPanel::Instance()->SetState(true);
    Choice::mServerResponse = false;
}

// The same character stays on the same side. Between rows of the same type the background must
// match too: A001 at 12 followed by A001 at 14 leaves. Between A001 and A003, or A002 and A004,
// the background is not compared.
bool Speaker::StaysFor(const ScriptTable& nextRow) const {
    if (nextRow.Int_1 != mCurrentCharacter) return false;
    const Code now = mCurrentStoryObjectType;
    const Code next = GetObjectType(nextRow.ActionType);
    if (next == now) return BackgroundNumber(nextRow) == mCurrentBgIndex;
    return (IsLeftRow(now) && IsLeftRow(next)) || (IsRightRow(now) && IsRightRow(next));
}

Task<> Speaker::Leave(ScriptRow nextRow) {
    const Code now = mCurrentStoryObjectType;
    const Code next = GetObjectType(nextRow->ActionType);
    // Only A001 and A002 hand over early. The wait is then cut to a share of the exit clip, so the
    // speaker on the other side can begin while this one is still going.
    const bool otherSideAnswers =
        (now == Code::A001 && IsRightRow(next)) || (now == Code::A002 && IsLeftRow(next));
    mAnimation->Play(Clip(mSpeakerCharacter->mCanvasGroup->Alpha() != 0 ? "Out" : "Out_Choice"));
    // Set before the waits, so that a late switch to the separate parts does not break up the
    // portrait during the exit.
    mCurrentState = State::OUT;
    mSpeakerCharacter->SetUseCombinedTexture(true);
    mSpeakerTextBox->mText->SetVisibleTextLength(0);
    co_await NextFrame();
    co_await Seconds(mAnimation->Length(Clip("Out")) * (otherSideAnswers ? mAnimationInterval : 1));
    BecomeOut();
}

// Clears the name as well, so it must run after `CloseAnswers`, which passes the name on for the
// chosen answer.
void Speaker::BecomeOut() {
    mCurrentState = State::OUT;
    mSpeakerTextBox->EndEvent();
    backLogName.reset();
}

}  // namespace quillmere::commands
