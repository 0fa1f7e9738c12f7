/*
 * Runs one naming step of the story: it checks the row, draws the character, shows a short
 * message, then opens a box whose OK button leads to Submit. Submit filters the names and hands
 * them to Send, which closes the box to presses and moves the story on once the server has stored
 * them. The base start coroutine runs after the box has opened; the end coroutine plays the
 * closing clip and clears both boxes. mCurrentType ties the two halves together: it is the box in
 * use, and null means there is none to close.
 */
#include "story/commands/hero/input_name_line.h"

#include "core/debug.h"
#include "core/words/banned_word_helper.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/base/regex.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "net/network_story.h"
#include "session/cache_data_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/classic/touch_panel.h"
#include "story/commands/hero/input_text_box.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "ui/text/toast.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;
using tables::CharacterTableManager;

namespace {

constexpr int kHero = 999;

// Types 0 and 2 share the one-name clips, just as SetObject gives both of them mTypeA; type 1 has
// the clips of the two-name box.
const char* StartClip(int type) {
    return type == 1 ? "InputSirName_Start" : "InputName_Start";
}
const char* EndClip(int type) {
    return type == 1 ? "InputSirName_End" : "InputName_End";
}

/// The toast that refuses a name, or none for a name that may be sent.
std::optional<std::string> RefusalOf(const std::string& names) {
    using core::BannedWordHelper;
    // A name passes when the filter hands it back unchanged; any difference is taken as a banned
    // word.
    if (BannedWordHelper::Filter(names, "", BannedWordHelper::LanguageCode::All,
                                 BannedWordHelper::CountryCode::All,
                                 BannedWordHelper::Usage::all) != names) {
        return "{not_use_banned_word}";
    }
    // One character outside Latin letters and Hangul syllables is enough to refuse: "Mina2" fails
    // for its digit. Global sessions skip this test.
    static const Regex kNotALetter("[^a-zA-Z가-힣]");
    if (!session::CacheDataManager::Instance().isGlobal() && kNotALetter.IsMatch(names)) {
        return "{not_use_incompletion}";
    }
    return std::nullopt;
}

}  // namespace

QM_COMPONENT(InputNameLine);

void InputNameLine::Describe(Schema<InputNameLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mTypeA);
    QM_FIELD(mTypeB);
    QM_FIELD(mCharacter);
    QM_FIELD(mCharacterFadeTime);
    QM_FIELD(mMessageFadeTime);
    QM_FIELD(mTextBoxInterval);
    QM_FIELD(mMessageBackground);
    QM_FIELD(mMessageCanvasGroup);
}

void InputNameLine::InsertImage() {
    if (mMessageBackground) {
        Skin(mMessageBackground, "btn_touch_a");
        mMessageBackground->SetNativeSize();
        mMessageBackground->SetActive(true);
    }
    if (mMessageCanvasGroup) mMessageCanvasGroup->SetAlpha(0);
}

Task<bool> InputNameLine::SetObject(ScriptRow row) {
    InsertImage();
    // A row without a number means character 1. The write goes through the row handle, so later
    // uses of the row see 1 as well.
    if (row->Int_1 == 0) row->Int_1 = 1;
    const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
    // 999 becomes the hero's Seq_character. Without a hero record the number stays 999 and must
    // pass the lookup below like any other.
    mCharacterNumber = row->Int_1 == kHero && hero ? hero->Seq_character : row->Int_1;
    if (!CharacterTableManager::Instance().GetCharacterServerTable(mCharacterNumber)) {
        Debug::LogErrorFormat("InputNameLine : character {0} has no record to name",
                              mCharacterNumber);
        co_return false;
    }
    if (mCharacter) {
        Future<bool> drawn;
        mCharacter->NewCharacter(
            mCharacterNumber,
            CharacterTableManager::Instance().GetCostumeInfo(mCharacterNumber, tables::kNotSet),
            Vec2(0), 1, true, drawn.Setter());
        // The figure has to be complete before StartEventCoroutine sets its alpha to 0 and fades
        // it in.
        co_await drawn;
    }

    const auto type = InputType{row->Int_2};
    mCurrentType = type == InputType::SurName ? mTypeB : mTypeA;
    if (type != InputType::OnlyName && type != InputType::SurName && type != InputType::NickName) {
        Debug::LogErrorFormat("InputNameLine : row {0} asks for input type {1}", row->idx,
                              row->Int_2);
        // Type 3, for example, has already picked mTypeA above; the reset keeps EndEventCoroutine
        // from closing a box that never opened.
        mCurrentType = nullptr;
        co_return false;
    }
    // This also activates the box, but presses stay ignored until SetOpen(true).
    mCurrentType->SetInputTextBox(row->Int_2, row->String_1, row->String_2, row->String_3,
                                  [this, type] { Submit(type); });
    co_return true;
}

// Builds the edit from the box that fits the type. A blank field yields its placeholder, so OK
// without typing sends the name shown there.
void InputNameLine::Submit(InputType type) {
    if (mSending) return;
    net::CharacterEdit edit{.seqCharacter = std::to_string(mCharacterNumber)};
    std::string tested;
    switch (type) {
        case InputType::OnlyName:
            tested = mTypeA->GetSur();
            edit.firstName = tested;
            break;
        case InputType::SurName:
            // Both parts are tested joined, so a banned word split between them, as "ab" and "cd"
            // for "abcd", is caught.
            tested = mTypeB->GetSur() + mTypeB->GetName();
            edit.lastName = mTypeB->GetSur();
            edit.firstName = mTypeB->GetName();
            break;
        default:
            tested = mTypeA->GetSur();
            edit.NickName = tested;
            break;
    }
    if (const auto refusal = RefusalOf(tested)) return ui::Toast(*refusal);
    // Set before the task starts, so a second press returns at the top until Send clears it.
    mSending = true;
    StartTask(Send(std::move(edit)));
}

Task<> InputNameLine::Send(net::CharacterEdit edit) {
    const auto stored = co_await net::NetworkStory::Instance().CharacterServerTable(
        Enums::ActionType::EDIT, std::move(edit));
    // Cleared before the outcomes are told apart: after a failed save the box is still open and
    // another press can try again.
    mSending = false;
    if (stored.IsAbandoned()) co_return;
    if (!stored) co_return ui::Toast("{InputName_NotStored}");
    // The name is taken: the box waits only for its end.
    if (mCurrentType) mCurrentType->SetOpen(false);
    mNotUseAutoPlay = false;
    // Should the story not be ready to go on, the reader's next tap takes it on.
    if (!classic::Scene_Story::mSceneStory->Click(false)) {
        classic::TouchPanel::Instance()->SetState(true);
    }
}

// Needs a character, which the callers test for. The combined texture is on just for the fade, so
// the callback has to arrive before it is switched off.
Task<> InputNameLine::FadeCharacter(float alpha) {
    mCharacter->ReadyAlpha();
    mCharacter->SetUseCombinedTexture(true);
    Future<bool> faded;
    mCharacter->Fade(alpha, mCharacterFadeTime, [setter = faded.Setter()] { setter(true); });
    co_await faded;
    mCharacter->SetUseCombinedTexture(false);
}

Task<> InputNameLine::ShowMessage() {
    StartTask(FadeCharacter(1));
    // With the defaults this waits 1 - 0.5 = 0.5 s, and the message then takes 0.5 s to appear, so
    // it is full just as the character is. The max keeps the wait at zero when the message fade is
    // the longer one.
    co_await Seconds(std::max(0.f, mCharacterFadeTime - mMessageFadeTime));
    if (mMessageCanvasGroup) co_await TweenFade(mMessageCanvasGroup, 1, mMessageFadeTime);
    co_await Seconds(mTextBoxInterval * 0.5f);
    // Not awaited: the fade-out runs inside the second half of the interval, so 3 s gives 1.5 s of
    // full message and 1.5 s that include the fade.
    if (mMessageCanvasGroup) TweenFade(mMessageCanvasGroup, 0, mMessageFadeTime);
    co_await Seconds(mTextBoxInterval * 0.5f);
}

Task<> InputNameLine::StartEventCoroutine(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    mNotUseAutoPlay = true;
    mSending = false;
    if (!co_await SetObject(row)) {
        // Nothing can be asked: the story goes on without the name.
        classic::TouchPanel::Instance()->SetState(true);
        mNotUseAutoPlay = false;
        mOffGo = true;
        co_return co_await StoryEvent::StartEventCoroutine(row);
    }
    if (mCharacter) {
        mCharacter->SetAlpha(0);
        co_await ShowMessage();
    }
    co_await mCurrentType->mAnimation->PlayToEnd(StartClip(row->Int_2));
    // Opened once the clip has run to its end, so a press during the entrance does nothing.
    mCurrentType->SetOpen(true);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> InputNameLine::EndEventCoroutine(ScriptRow nextRow) {
    if (mCurrentType) {
        mCurrentType->SetOpen(false);
        co_await mCurrentType->mAnimation->PlayToEnd(EndClip(mCurrentScriptTable->Int_2));
        mCurrentType->mCanvasGroup->SetAlpha(0);
    }
    classic::TouchPanel::Instance()->SetState(true);
    // Both boxes are cleared, whichever was used. This also hides them, so it has to follow the
    // closing clip.
    mTypeA->DisableInputField();
    mTypeB->DisableInputField();
    if (mCharacter && mCharacter->alpha() > 0) co_await FadeCharacter(0);
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
