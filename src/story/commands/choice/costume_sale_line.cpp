/*
 * Plays a story row in which a character appears in a costume on sale and the reader answers
 * whether to take it. The start turns off the screen's taps and the VIP indicator, brings in the
 * character, then shows the answers one after another before handing over to the base event. The
 * end logs the answer taken, plays the closing clips, clears the stage and turns both back on. The
 * two halves depend on each other, so whatever the start switches off or opens has to be undone in
 * the end.
 */
#include "story/commands/choice/costume_sale_line.h"

#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::kNotSet;
using LogType = classic::PopupBackLog::LogType;

namespace {

constexpr char kStart[] = "CenterCharacterLine_Start";
constexpr char kEnd[] = "CenterCharacterLine_End";

/// The item key of the first answer that has one.
std::optional<std::string> CostumeOnSale(const std::string& commands) {
    for (const std::string& cell : Split(commands, classic::StoryData::mSlash)) {
        // Cells are tried in the order written, so with several priced answers the first one
        // decides the costume shown.
        if (const ChoiceCommand command(cell); command.itemKey != kNotSet) return command.itemKey;
    }
    return std::nullopt;
}

}  // namespace

QM_COMPONENT(CostumeSaleChoice);

void CostumeSaleChoice::Describe(Schema<CostumeSaleChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(mAnimation);
    QM_FIELD(mTextBox);
    QM_FIELD(mText);
    QM_FIELD(mRectTrans);
    QM_FIELD(mPriceTag);
}

void CostumeSaleChoice::Initialize() {
    InsertImage();
    Choice::Initialize();
}

void CostumeSaleChoice::InsertImage() {
    Skin(mTextBox, "btn_talk_c");
    Skin(mLeftGauge, "btn_talk_c_s1");
    Skin(mRightGauge, "btn_talk_c_s2");
}

void CostumeSaleChoice::SetNomalState(std::string_view) {
    mText->SetColor(Color::White());
    if (mPriceTag) mPriceTag->SetActive(false);
}

void CostumeSaleChoice::SetObject(int index, std::string typeString, std::string command,
                                  std::string isObtain) {
    // The text is set first because the next line moves typeString away.
    mText->SetText(Scene_Story::ReplaceString(typeString));
    Choice::SetObject(index, std::move(typeString), std::move(command), std::move(isObtain));
}

void CostumeSaleChoice::EndAnimation() {
    // The trigger follows mIsSelect, so the selection has to be settled before this is called.
    mAnimation->SetTrigger(mIsSelect ? "Selected" : "NotSelected");
}

bool CostumeSaleChoice::IsComingIn() const {
    // A hidden button does not count as coming in, so unused buttons of a row hold nothing up.
    return IsActive() && mAnimation->GetState().name == "Show" && mAnimation->IsPlaying();
}

QM_COMPONENT(CostumeSaleLine);

void CostumeSaleLine::Describe(Schema<CostumeSaleLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mAnimation);
    QM_FIELD(mCharacter);
    QM_FIELD(mChoiceRectTransform);
    QM_FIELD(mCostumeSaleChoices);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mChoiceAnimationDelay);
}

void CostumeSaleLine::Initialize() {
    InsertImage();
    // This stays null when the title has no such template; the end coroutine allows for that.
    mChoiceParticle = MakeChoiceParticle("NormalChoice", mChoiceLine);
}

void CostumeSaleLine::InsertImage() {
    for (const Ref<CostumeSaleChoice>& button : mCostumeSaleChoices) button->InsertImage();
}

float CostumeSaleLine::FirstButtonLength() const {
    // The first button sets the pace for the whole row, so the list must not be empty. The result
    // depends on the state playing at the moment of the call, which is why it is asked for again
    // at each wait.
    return StateLength(mCostumeSaleChoices.front()->mAnimation);
}

Task<> CostumeSaleLine::StartEventCoroutine(ScriptRow row) {
    classic::StoryUIManager::ShowVipIndicator(false);
    classic::TouchPanel::Instance()->SetState(false);
    mNotUseAutoPlay = true;
    // The answers wait until the character has been drawn and is halfway through its entrance.
    co_await ShowCostume(row);

    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // An answer needs a text, a command and a button. With 3 texts, 2 commands and 3 buttons,
    // count is 2: the third answer is logged and left out.
    const std::size_t count = std::min({texts.size(), commands.size(), mCostumeSaleChoices.size()});
    if (count < texts.size()) {
        Debug::LogErrorFormat("CostumeSaleLine : row {0} has {1} answers, of which {2} fit",
                              row->idx, texts.size(), count);
    }
    // The height follows the number of texts written in the row, not count: two texts give -500,
    // three or more give -410.
    mChoiceRectTransform->GetTransform().SetAnchoredPosition(
        {0, texts.size() >= 3 ? -410.f : -500.f});
    co_await NextFrame();
    for (std::size_t i = 0; i < count; ++i) {
        mCostumeSaleChoices[i]->SetObject(static_cast<int>(i), texts[i], commands[i], "0");
        // Half a clip between buttons lets each one start while the one before is still moving; a
        // clip of 0.4 seconds spaces them 0.2 apart.
        co_await Seconds(FirstButtonLength() * 0.5f);
    }
    if (IsUseData(row->String_9)) {
        // Started without being awaited, so the tip runs alongside the answers.
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    // The last button was given only half its clip in the loop, so the row waits further before
    // the base event begins.
    co_await Seconds(FirstButtonLength());
    co_await AwaitShown(mCostumeSaleChoices);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CostumeSaleLine::ShowCostume(const ScriptRow& row) {
    const auto itemKey = CostumeOnSale(row->String_4);
    const auto& characters = tables::CharacterTableManager::Instance();
    const auto table = characters.GetCharacterInfo(row->Int_1);
    // This is empty when no answer has an item key, when the character is not in the table, or
    // when the table has no such costume. Only a key that leads nowhere is logged, since a row
    // without one is valid.
    const auto costume = itemKey && table ? table->GetCostumeGroup(*itemKey) : std::nullopt;
    if (!costume) {
        if (itemKey) {
            Debug::LogErrorFormat("CostumeSaleLine : character {0} has no costume {1}", row->Int_1,
                                  *itemKey);
        }
        mCharacter->SetActive(false);
        // The row carries on with its answers alone.
        co_return;
    }
    mCharacter->SetActive(true);
    Future<bool> drawn;
    mCharacter->NewCharacter(row->Int_1, characters.GetCostumeInfo(row->Int_1, *costume), Vec2(0),
                             1, true, drawn.Setter());
    // The fade and the entrance clip wait for the character to report back, so they do not start
    // on a figure that is still being made.
    co_await drawn;
    mCharacter->ReadyAlpha();
    mAnimation->Play(kStart);
    co_await Seconds(mAnimation->Length(kStart) * 0.5f);
}

Task<> CostumeSaleLine::EndEventCoroutine(ScriptRow nextRow) {
    // The same test as in the start, so a tip is ended only if this row opened one.
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    // The character is inactive when the row had no costume to show.
    if (mCharacter->IsActiveSelf()) mCharacter->ReadyAlpha();
    for (const Ref<CostumeSaleChoice>& button : mCostumeSaleChoices) {
        // Written whether or not the title has a burst for it.
        if (button->mIsSelect) {
            classic::AddToBackLog(LogType::TYPE_A,
                                  {.script = button->mText->GetText(), .isChoice = true});
            BurstOn(mChoiceParticle, *button);
        }
        if (button->IsActiveSelf()) button->EndAnimation();
    }
    // Read after the triggers above, this lets the buttons' clips run before the line itself
    // closes.
    co_await Seconds(FirstButtonLength());
    co_await Seconds(mChoiceAnimationDelay);
    co_await mAnimation->PlayToEnd(kEnd);

    // Hidden only after the end clip has finished, since the buttons and the burst are still
    // visible while it plays.
    for (const Ref<CostumeSaleChoice>& button : mCostumeSaleChoices) button->SetActive(false);
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    mCharacter->Dispose();
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
    // Taps and the indicator come back after the base event has ended, so the screen does not
    // react while the row is still closing.
    classic::TouchPanel::Instance()->SetState(true);
    classic::StoryUIManager::ShowVipIndicator(true);
}

}  // namespace quillmere::commands
