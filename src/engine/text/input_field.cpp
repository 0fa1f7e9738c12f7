/*
 * Edits a single line of UTF-8 text. While the field is focused, OnUpdate hands the frame's text
 * events to Apply, which inserts, erases, moves the caret or ends the editing. Typed and erased
 * text goes through SetText, so the limit and the listeners apply to both. UpdateLabel then
 * chooses the part of the line that the label shows, and UpdateMarks draws the caret and the
 * underline over it. The caret is kept in bytes, while positions in the label count UTF-16 units.
 */
#include "engine/text/input_field.h"

#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/input.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::engine {
namespace {

constexpr double kBlinkPeriod = 1.1;
constexpr float kMarkThickness = 2;
/// The caret is a little shorter than its line, by this share at each end.
constexpr float kCaretInset = 0.1f;

// A UTF-8 byte of the form 10xxxxxx continues a character. The end of the text counts as a
// boundary.
bool IsInsideCharacter(std::string_view text, std::size_t position) {
    return position < text.size() && (text[position] & 0xC0) == 0x80;
}

// Steps back at least one byte, then on to a first byte: from the end of a three-byte syllable 3,
// 2, 1, 0. At 0 it stays.
std::size_t PreviousCharacter(std::string_view text, std::size_t position) {
    while (position > 0 && IsInsideCharacter(text, --position)) {
    }
    return position;
}

std::size_t NextCharacter(std::string_view text, std::size_t position) {
    if (position < text.size()) NextCodePoint(text, position);
    return position;
}

}  // namespace

QM_COMPONENT(InputField);

void InputField::Describe(Schema<InputField>& s) {
    s.Base<Selectable>();
    s.Field("text", &InputField::mText);
    s.Field("characterLimit", &InputField::mCharacterLimit);
    s.Field("textComponent", &InputField::mTextComponent);
    s.Field("placeholder", &InputField::mPlaceholder);
    QM_FIELD(onValueChanged);
    QM_FIELD(onEndEdit);
}

std::string InputField::Admit(std::string_view text, int length) const {
    std::u32string characters = ToUtf32(text);
    // Filters whole code points, so no byte within a longer character is taken for a control
    // character.
    std::erase_if(characters, [](char32_t c) { return c < U' ' || c == 0x7F; });
    const std::string clean = ToUtf8(characters);
    // With a limit of 10 and 8 units present, 2 more may join; a text already over the limit
    // admits nothing.
    return mCharacterLimit > 0 ? Utf16Truncate(clean, std::max(0, mCharacterLimit - length))
                               : clean;
}

void InputField::SetText(std::string_view text) {
    const std::string before = mText;
    SetTextWithoutNotify(text);
    // Compares what was admitted, so a text that is cut back to the old one notifies nobody.
    if (mText != before) onValueChanged.Invoke(std::string(mText));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    mText = Admit(text, 0);
    // Keeps Caret() from wrapping below zero when the text got shorter. The loop then moves the
    // caret right until it stands between characters.
    mBytesAfterCaret = std::min(mBytesAfterCaret, mText.size());
    while (IsInsideCharacter(mText, Caret())) --mBytesAfterCaret;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    mCharacterLimit = limit;
    SetTextWithoutNotify(mText);
}

void InputField::ActivateInputField() {
    if (mFocused || !AcceptsInput()) return;
    // Selecting ends the editing of any other field, which must give the keyboard back first.
    mFocused = true;
    // OnSelect activates the field too; with mFocused already set, that nested call returns at
    // once.
    if (EventSystem::Current().Selected().Get() != &GetObject()) Select();
    Input::Current().StartTextInput(ScreenRect(GetObject()));
    MoveCaret(mText.size());
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    // Clearing the flag first makes a nested call return, so onEndEdit fires once for each
    // editing. While the world ends, the composition is dropped and no listener hears of it.
    if (!std::exchange(mFocused, false) || World::Current().IsEnding()) return;
    Input::Current().StopTextInput();
    mComposing = false;
    // The composition is emptied before it is inserted, or the label would show it twice.
    Insert(std::exchange(mComposition, {}));
    UpdateLabel();
    onEndEdit.Invoke(std::string(mText));
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnRectChanged() {
    Layout::Observe(*this);
}

void InputField::OnPostLayout() {
    // UpdateLabel records the width it used. It also restarts the blinking, so it runs only after
    // a change.
    if (mTextComponent && mTextComponent->GetTransform().Size().x != mLabelWidth) UpdateLabel();
}

void InputField::OnPointerClick(PointerEvent& event) {
    ActivateInputField();
    // A composition belongs to the place where it began, so a click does not move the caret then.
    if (!mFocused || !mTextComponent || mComposing) return;

    const float x = ScreenToLocal(mTextComponent->GetObject(), event.position).x *
                    mTextComponent->PixelsPerUnit();
    const auto shown = mTextComponent->Generate().Characters();
    int index = 0;
    // Stops at the first character whose middle is not left of the click: for one at 20 that is 10
    // wide, 24 puts the caret before it and 26 after it.
    while (index + 1 < std::ssize(shown) && shown[index].cursor.x + shown[index].advance / 2 < x) {
        ++index;
    }
    // The index counts from the label's left edge, so the units scrolled off are added before the
    // conversion to bytes.
    MoveCaret(Utf16Truncate(mText, mScrolled + index).size());
    UpdateLabel();
}

void InputField::OnUpdate() {
    if (!mFocused) return;
    if (!IsInteractable()) return DeactivateInputField();

    for (const TextEvent& event : Input::Current().TextEvents()) {
        // An earlier event, such as Enter, may have ended the editing; the rest of the frame's
        // events are then left alone.
        if (!mFocused) return;
        Apply(event);
        UpdateLabel();
    }
    const bool lit = std::fmod(GetTime().realNow - mBlinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
    // Rebuilds the marks only when the caret appears or vanishes, twice in a period.
    if (std::exchange(mCaretShown, lit) != lit) UpdateMarks();
}

void InputField::Apply(const TextEvent& event) {
    switch (event.type) {
        case TextEvent::Type::Commit:
            mComposition.clear();
            mComposing = false;
            return Insert(event.text);
        case TextEvent::Type::Composition:
            // Taken from the event, as Admit may leave nothing of the composition in a full field.
            mComposing = !event.text.empty();
            mComposition = Admit(event.text, Utf16Length(mText));
            return;
        case TextEvent::Type::Key:
            // While a syllable is being composed, the other keys are the input method's.
            if (!mComposing || event.key == EditKey::Enter) Press(event.key);
            return;
    }
}

void InputField::Press(EditKey key) {
    const std::size_t caret = Caret();
    switch (key) {
        case EditKey::Backspace: return Erase(PreviousCharacter(mText, caret), caret);
        case EditKey::Delete: return Erase(caret, NextCharacter(mText, caret));
        case EditKey::Left: return MoveCaret(PreviousCharacter(mText, caret));
        case EditKey::Right: return MoveCaret(NextCharacter(mText, caret));
        case EditKey::Home: return MoveCaret(0);
        case EditKey::End: return MoveCaret(mText.size());
        case EditKey::Enter: return DeactivateInputField();
    }
}

void InputField::Insert(std::string_view typed) {
    // Cutting the typed part first protects the text behind the caret, which SetText would
    // otherwise cut at the limit. The caret, counted from the end, lands after the insertion by
    // itself.
    SetText(std::string(mText).insert(Caret(), Admit(typed, Utf16Length(mText))));
}

void InputField::Erase(std::size_t from, std::size_t to) {
    // The bytes behind the range stay behind the caret, so after the erasing it stands at `from`.
    MoveCaret(to);
    SetText(std::string(mText).erase(from, to - from));
}

void InputField::UpdateLabel() {
    const std::u16string line = ToUtf16(std::string(mText).insert(Caret(), mComposition));
    if (mPlaceholder) mPlaceholder->SetEnabled(line.empty());
    if (!mTextComponent) return;

    // Typed tags must show as they were written.
    mTextComponent->SetRichText(false);
    mTextComponent->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const TextSettings settings = mTextComponent->GenerationSettings();
    mLabelWidth = settings.extents.x;
    // The whole line is measured here; the label itself receives only the part that fits.
    mWholeLine.Populate(line, settings);
    const auto characters = mWholeLine.Characters();
    // Before its first layout the label has no width to scroll in.
    const float room = settings.extents.x > 0 ? settings.extents.x * settings.scaleFactor
                                              : TextSettings::kUnbounded;
    const auto fits = [&](int from, int to) {
        return characters[to].cursor.x - characters[from].cursor.x <= room;
    };

    const int length = static_cast<int>(line.size());
    // The composition lies before the caret. Without focus the line shows from its start.
    const int caret = mFocused ? length - Utf16Length(mText.substr(Caret())) : 0;
    mScrolled = std::min(mScrolled, caret);
    while (mScrolled > 0 && fits(mScrolled - 1, length)) --mScrolled;
    // With room for 100 pixels and 15 characters of 10, a caret at the end scrolls 5 of them off.
    // The loop above goes back first, so that erasing fills the room again. A unit without width
    // does not start the shown part.
    while (mScrolled < caret && (!fits(mScrolled, caret) || characters[mScrolled].advance == 0)) {
        ++mScrolled;
    }
    int end = caret;
    while (end < length && fits(mScrolled, end + 1)) ++end;
    mTextComponent->SetText(ToUtf8(line.substr(mScrolled, end - mScrolled)));

    // Restarts the blinking, so the caret is visible right after a change.
    mBlinkStart = GetTime().realNow;
    mCaretShown = true;
    UpdateMarks();
}

void InputField::UpdateMarks() {
    if (!mTextComponent) return;
    if (!mFocused) return mTextComponent->SetMarks({});

    const TextGenerator& layout = mTextComponent->Generate();
    const float scale = mTextComponent->PixelsPerUnit();
    const auto xOf = [&](int index) {
        const int last = static_cast<int>(layout.Characters().size()) - 1;
        // Rounds in pixels and then returns to the label's units. The clamp keeps indices outside
        // the shown part at its ends.
        return std::round(layout.Characters()[std::clamp(index - mScrolled, 0, last)].cursor.x) /
               scale;
    };
    const int before = Utf16Length(mText.substr(0, Caret()));
    const float compositionStart = xOf(before);
    const float caret = xOf(before + Utf16Length(mComposition));
    const TextGenerator::Line& line = layout.Lines().front();
    const float bottom = std::round(line.top - line.height * (1 - kCaretInset)) / scale;
    const float height = std::round(line.height * (1 - 2 * kCaretInset)) / scale;

    std::vector<Rect> marks;
    if (mCaretShown) marks.push_back({caret, bottom, kMarkThickness, height});
    if (!mComposition.empty()) {
        marks.push_back(
            {compositionStart, bottom - kMarkThickness, caret - compositionStart, kMarkThickness});
    }
    mTextComponent->SetMarks(marks);
}

}  // namespace quillmere::engine
