/*
 * Plays a phone call between two characters, one in each half of the stage, with one speech box
 * that changes sides. The first row sets the background, fills both halves and plays the opening
 * clip; mSetObject then lets later rows go straight to the speech. Each row sets up its halves,
 * turns the box to the speaker, waits for the animator's layers and only then types the line. A
 * next row other than C009 closes the call, disposes of both figures and clears mSetObject, so
 * another call opens from the start.
 */
#include "story/commands/phone/phone_call_line.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "records/user/character_server_table.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background.h"
#include "story/commands/dialogue/speaker.h"
#include "story/commands/dialogue/speaker_character.h"
#include "story/commands/dialogue/speaker_text_box.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/expression_manager.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using LogType = classic::PopupBackLog::LogType;

namespace {

constexpr float kIconStep = 0.45f;
constexpr float kIconRest = 1;
constexpr int kRootLayer = 0;
constexpr int kTextboxLayer = 1;
// Used when a row has no mood cell: mood 1 for both halves.
constexpr std::string_view kSameMood = "1/1";

// A cell that is not a number counts as mood 1.
Color MoodColor(const std::string& expression) {
    return tables::ExpressionManager::Instance().GetExpressionColor(
        TryParseInt(expression).value_or(1));
}

}  // namespace

QM_COMPONENT(PhoneCallLine);

void PhoneCallLine::Describe(Schema<PhoneCallLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mLeftCharacter);
    QM_FIELD(mRightCharacter);
    QM_FIELD(mSideBackground);
    QM_FIELD(mCallingUI);
    QM_FIELD(mCallIcon);
    QM_FIELD(mDivideLine);
    QM_FIELD(mTextBox);
    QM_FIELD(mAnimator);
}

void PhoneCallLine::Initialize() {
    auto& assets = session::AssetManager::Instance();
    // Cleared first so that a repeated call does not double the icon's frames.
    mCallIconSpt.clear();
    for (const char* name : {"call_icon_ani1", "call_icon_ani2", "call_icon_ani3"}) {
        mCallIconSpt.push_back(assets.getObject<Sprite>(name));
    }
    Skin(mCallingUI, "call_icon_bg");
    mLeftCharacter->MaskImageSetting();
    mRightCharacter->MaskImageSetting();
    mCallIcon->SetSprite(mCallIconSpt.front());
    mTextBox->Initialize();
    mTextBox->EndEvent();
    Skin(mDivideLine, "call_divide_line");
    core::UGUIUtil::RefreshShader(GetObject(), true);
}

Ref<Object> PhoneCallLine::SideBackground() const {
    return mSideBackground ? &mSideBackground->GetObject() : nullptr;
}

// mSetObject turns true only after the opening clip, so the background is set by a call's first
// row and left alone by the rest.
void PhoneCallLine::SetObject(const tables::ScriptTable& row) {
    if (mSetObject) return;
    mSideBackground->SetBackground(row.String_3, mSideBackground->GetTransform().AnchoredPosition(),
                                   row.FindCameraEffect(), true);
}

// Returns at once if the half already shows this character, even in another costume;
// StartEventCoroutine changes the costume later through GenerateAndPartChange. An id of 0 or less
// skips the lookup and is passed on as it is.
Task<> PhoneCallLine::SetUpHalf(Ref<SpeakerCharacter> half, int character, std::string costume) {
    if (half->id() == character) co_return;
    if (character > 0 && !CharacterTableManager::Instance().GetCharacterInfo(character)) {
        // A half without its character stays empty rather than waiting for a figure.
        LogError(Format("PhoneCallLine : there is no character {0}", character));
        half->SetMaskCharacter(0, "", false, false);
        co_return;
    }
    // Someone new on the line starts from the plain material, not the last party's.
    half->SetMaterial(nullptr);
    Future<bool> ready;
    half->SetMaskCharacter(character, classic::Character::ConvertPartInfo(costume, true), false,
                           false, ready.Setter());
    // Holds the row until the figure reports in, so the opening clip does not start before both
    // halves are done.
    co_await ready;
}

// Waits a frame before the first test, so that triggers and flags set just before the call can
// reach the animator.
Task<> PhoneCallLine::WhileLayersPlay() {
    do {
        co_await EndOfFrame();
    } while (mAnimator->IsPlaying(kRootLayer) || mAnimator->IsPlaying(kTextboxLayer));
}

Task<> PhoneCallLine::StartEventCoroutine(ScriptRow row) {
    SetObject(*row);
    const auto& characters = CharacterTableManager::Instance();
    const std::string rightCostume = characters.GetCostumeInfo(row->Int_2, row->String_5);
    const std::string leftCostume = characters.GetCostumeInfo(row->Int_1, row->String_4);
    co_await SetUpHalf(mRightCharacter, row->Int_2, rightCostume);
    co_await SetUpHalf(mLeftCharacter, row->Int_1, leftCostume);

    if (!mSetObject) {
        mLeftCharacter->ReadyAlpha();
        mRightCharacter->ReadyAlpha();
        mAnimator->SetTrigger("Start");
        // The icon loop never ends by itself, so an earlier one is stopped before a new one
        // starts; two would both set the sprite.
        mCallUICoroutine.Stop();
        mCallUICoroutine = StartTask(CallUIAnimation());
        do {
            co_await EndOfFrame();
        } while (mAnimator->IsPlaying(kRootLayer));
        mSetObject = true;
    }
    // A cell that does not name a party leaves its material as it is; one that names a missing
    // material leaves it plain.
    for (const Ref<SpeakerCharacter>& half : {mLeftCharacter, mRightCharacter}) {
        // Runs after SetUpHalf, which gives a newcomer the plain material and would otherwise wipe
        // this choice.
        if (auto material = ChosenCharacterMaterial(row->String_8, half->id())) {
            half->SetMaterial(std::move(*material));
        }
    }

    const bool leftSpeaks = row->Int_3 == 0;
    // Must be read before the flag is set below. If isLeft is true and Int_3 is 1, leftSpeaks is
    // false and moved is true.
    const bool moved = mAnimator->GetBool("isLeft") != leftSpeaks;
    mAnimator->SetBool("isLeft", leftSpeaks);
    mAnimator->SetBool("isTalking", true);
    mTextBox->SetIsLeft(leftSpeaks);
    // The box is refilled only once its layer has left the state with "End" in its name.
    do {
        co_await EndOfFrame();
    } while (Contains(mAnimator->GetState(kTextboxLayer).name, "End"));

    mTextBox->EndEvent();
    const int speaker = leftSpeaks ? row->Int_1 : row->Int_2;
    mBackLogName = mTextBox->SetTextSetting(speaker, row->String_2).value_or("");
    const bool thinks = IsUseData(row->Int_6) && row->Int_6 != 0;
    // A box that changed sides takes the theme at once, with duration 0; one that stays blends
    // over the fitter's own duration.
    StartTask(mTextBox->UseThinkTheme(thinks, moved ? 0 : mTextBox->mAnimatedFitter->duration));
    co_await WhileLayersPlay();

    if (!IsUseData(row->String_6)) row->String_6 = kSameMood;
    // The left mood comes first: "3/5" gives 3 to the left and 5 to the right, while "3" alone
    // serves both.
    const auto moods = Split(row->String_6, '/');
    StartTask(mLeftCharacter->ColorLerp(MoodColor(moods.front())));
    StartTask(mRightCharacter->ColorLerp(MoodColor(moods.size() > 1 ? moods[1] : moods.front())));
    // Not awaited, so costume changes run alongside the typing. A half with no character is
    // skipped.
    if (row->Int_2 > 0)
        StartTask(mRightCharacter->GenerateAndPartChange(row->Int_2, rightCostume, Vec2(0), 1));
    if (row->Int_1 > 0)
        StartTask(mLeftCharacter->GenerateAndPartChange(row->Int_1, leftCostume, Vec2(0), 1));

    mTextBox->SetText(row->String_1);
    const auto hero = characters.GetHeroServerTable();
    // Without a hero record the line is logged as TYPE_B, like that of any other speaker.
    const bool isHero = hero && hero->Seq_character == speaker;
    classic::AddToBackLog(isHero ? LogType::TYPE_A : LogType::TYPE_B,
                          {.script = Scene_Story::ReplaceString(row->String_1),
                           .name = mBackLogName,
                           .nameColor = characters.GetNameColor(speaker)});
    co_await mTextBox->StartEvent();
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> PhoneCallLine::EndEventCoroutine(ScriptRow nextRow) {
    // Another C009 row keeps the halves, the background and the icon loop as they are.
    if (GetObjectType(nextRow->ActionType) != Enums::eStoryObjectType::C009) {
        mLeftCharacter->ReadyAlpha();
        mRightCharacter->ReadyAlpha();
        mAnimator->SetBool("isTalking", false);
        mAnimator->SetTrigger("End");
        // The figures are disposed of only after both layers have stopped, so they stay in place
        // during the closing clip.
        co_await WhileLayersPlay();
        mSetObject = false;
        mOffGo = true;
        mCallUICoroutine.Stop();
        mRightCharacter->Dispose();
        mLeftCharacter->Dispose();
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

// One round takes 3 * 0.45 + 1 = 2.35 s, and the last sprite stays for 1.45 s of it. The loop runs
// until mCallUICoroutine is stopped.
Task<> PhoneCallLine::CallUIAnimation() {
    while (true) {
        for (const auto& sprite : mCallIconSpt) {
            mCallIcon->SetSprite(sprite);
            co_await Seconds(kIconStep);
        }
        co_await Seconds(kIconRest);
    }
}

}  // namespace quillmere::commands
