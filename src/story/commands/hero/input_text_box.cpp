/*
 * Drives the box in which a name is typed: SetInputTextBox fills in labels, placeholders and the
 * OK action, PlayTypingAnimation types out the title, and a press through BoxIn runs the action
 * while the box is open. Typed text is tidied as it changes, and GetSur and GetName fall back on
 * the placeholders when a field is blank. The box is reused from row to row, so DisableInputField
 * empties it between uses.
 */
#include "story/commands/hero/input_text_box.h"

#include "engine/anim/animation.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/text/text_ex.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::commands {

using namespace engine;

namespace {

constexpr int kGlobalLimit = 12;
constexpr int kKoreanLimit = 7;

/// A name is two characters shorter than what the field itself would take.
int NameLength() {
    // Gives 12 - 2 = 10 characters in a global session and 7 - 2 = 5 otherwise.
    return (session::CacheDataManager::Instance().isGlobal() ? kGlobalLimit : kKoreanLimit) - 2;
}

bool IsDropped(char32_t c) {
    return c == U' ' || c > U'\uFFFF' || (c >= U'\u1F30' && c <= U'\u1F5F');
}

Color ColorOf(std::string_view name) {
    return tables::UITableManager::Instance().Get_Color("InputNameLine", name);
}

}  // namespace

std::string TidyName(std::string_view typed, int length) {
    // Counted in code points, so the cut cannot fall inside a UTF-8 sequence. Dropped characters
    // do not use up the length: "ab cdef" at 5 becomes "abcde".
    std::u32string text = ToUtf32(typed);
    std::erase_if(text, IsDropped);
    if (text.size() > static_cast<std::size_t>(length)) text.resize(length);
    return ToUtf8(text);
}

QM_COMPONENT(InputTextBox);

void InputTextBox::Describe(Schema<InputTextBox>& s) {
    QM_FIELD(mAnimation);
    QM_FIELD(mUIBox);
    QM_FIELD(mIcon);
    QM_FIELD(mRightGauge);
    QM_FIELD(mLeftGauge);
    QM_FIELD(mYesBtn);
    QM_FIELD(mYesBtnText);
    QM_FIELD(mText);
    QM_FIELD(mInputField);
    QM_FIELD(mCanvasGroup);
    QM_METHOD(PlayTypingAnimation);
    QM_METHOD(BoxIn);
    QM_METHOD(BoxOut);
}

void InputTextBox::SetInputTextBox(int type, std::string titleText, std::string btnText,
                                   const std::string& originalName, std::function<void()> action) {
    InsertImage();
    ResetGuage();
    // Kept for PlayTypingAnimation, which puts it into mText when the start clip calls it.
    mTitleText = std::move(titleText);
    mText->SetColor(ColorOf("Text"));
    mYesBtnText->SetColor(ColorOf("BtnText"));
    mYesBtnText->SetText(btnText);

    const int length = NameLength();
    for (const Ref<InputField>& field : mInputField) {
        // The field takes two characters more than are kept, 7 against 5 for example, so a longer
        // entry reaches the listener, which cuts it back.
        field->SetCharacterLimit(length + 2);
        // Without this, each reuse of the box would add one more listener to the field.
        field->onValueChanged.RemoveAllListeners();
        field->onValueChanged.Add(*this, [field, length](const std::string& typed) {
            if (const std::string kept = TidyName(typed, length); kept != typed) {
                // Written back without a notification, so the listener does not call itself.
                field->SetTextWithoutNotify(kept);
            }
        });
    }

    const auto colour = [&](std::size_t index, std::string placeholder) {
        // A placeholder for a field that the box does not have is dropped.
        if (index >= mInputField.size()) return;
        const Ref<InputField>& field = mInputField[index];
        field->Placeholder()->SetText(placeholder);
        field->Placeholder()->SetColor(ColorOf("Placeholder"));
        field->TextComponent()->SetColor(ColorOf("InputFieldText"));
    };
    if (type == 1) {
        // "Ann/Lee" gives "Ann" to the first field and "Lee" to the second. The first slash
        // decides, so "A/B/C" splits into "A" and "B/C"; without a slash both placeholders are
        // empty.
        const auto slash = originalName.find('/');
        const bool split = slash != std::string::npos;
        colour(0, split ? originalName.substr(0, slash) : "");
        colour(1, split ? originalName.substr(slash + 1) : "");
    } else if (type == 0) {
        colour(0, originalName);
    }
    // An empty action leaves the earlier one in place.
    if (action) mClickAction = std::move(action);
    SetActive(true);
}

std::string InputTextBox::GetText(std::size_t index) const {
    return index < mInputField.size() ? mInputField[index]->GetText() : "";
}

std::string InputTextBox::TextOrPlaceholder(std::size_t index) const {
    // This is why GetName returns an empty string on a box with one field.
    if (index >= mInputField.size()) return "";
    const Ref<InputField>& field = mInputField[index];
    return IsBlank(field->GetText()) ? field->Placeholder()->GetText() : field->GetText();
}

std::string InputTextBox::GetSur() const {
    return TextOrPlaceholder(0);
}

std::string InputTextBox::GetName() const {
    return TextOrPlaceholder(1);
}

void InputTextBox::DisableInputField() {
    for (const Ref<InputField>& field : mInputField) field->SetTextWithoutNotify("");
    // The typing runs as a task of the scene and not of this box, so it is stopped here by its
    // handle before the text is cleared.
    mTyping.Stop();
    mText->SetText("");
    mTitleText.clear();
    mOpen = false;
    SetActive(false);
}

void InputTextBox::PlayTypingAnimation() {
    mText->SetText(mTitleText);
    // Nothing is visible until AnimateType reveals it, so the title does not flash up whole.
    mText->SetVisibleTextLength(0);
    mTyping = classic::Scene_Story::mSceneStory->StartTask(
        mText->AnimateType(*classic::StoryData::TypingSecond));
}

void InputTextBox::InsertImage() {
    Skin(mUIBox, "txt_pu_box");
    Skin(mIcon, "txt_icon");
    Skin(mYesBtn, "btn_talk_a");
    Skin(mLeftGauge, "btn_talk_a_s1");
    Skin(mRightGauge, "btn_talk_a_s2");
    for (const Ref<InputField>& field : mInputField) {
        Skin(field->GetComponent<Image>(), "btn_name");
    }
}

void InputTextBox::ResetGuage() {
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
}

void InputTextBox::EmptyGauges() {
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
}

void InputTextBox::BoxIn() {
    // A new press replaces the one in progress; on a closed box it starts nothing.
    mFill.Stop();
    if (mOpen) mFill = StartTask(FillGauge());
}

void InputTextBox::BoxOut() {
    mFill.Stop();
    EmptyGauges();
}

// The gauge takes no time to fill, so the press itself is the click.
Task<> InputTextBox::FillGauge() {
    EmptyGauges();
    // A press before an action was set just empties the gauges.
    if (mClickAction) mClickAction();
    co_return;
}

}  // namespace quillmere::commands
