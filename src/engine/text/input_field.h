#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/layout.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/bound_event.h"
#include "engine/text/text_generator.h"

namespace quillmere::engine {

class Text;
struct TextEvent;
enum class EditKey;

/// One line of text that the player types. A syllable that is still being composed shows
/// underlined, and joins the text when it is finished or the editing ends.
class InputField : public Selectable, public PointerClickHandler, public LayoutObserver {
public:
    static void Describe(Schema<InputField>& s);

    const std::string& GetText() const { return mText; }
    /// Drops control characters and cuts to the limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// In UTF-16 units; 0 is no limit.
    int CharacterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);

    Ref<Text> TextComponent() const { return mTextComponent; }
    /// Shown while the field is empty.
    Ref<Text> Placeholder() const { return mPlaceholder; }

    bool IsFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    BoundEvent<std::string> onValueChanged;
    /// By Enter, by a press elsewhere or by being hidden.
    BoundEvent<std::string> onEndEdit;

    void OnPointerClick(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;

private:
    /// What the label shows depends on its width, which a layout may change after the text.
    void OnPostLayout() override;
    void OnUpdate() override;
    void Apply(const TextEvent& event);
    void Press(EditKey key);
    void Insert(std::string_view typed);
    void Erase(std::size_t from, std::size_t to);
    /// The part of `text` that may join `length` units.
    std::string Admit(std::string_view text, int length) const;

    std::size_t Caret() const { return mText.size() - mBytesAfterCaret; }
    void MoveCaret(std::size_t position) { mBytesAfterCaret = mText.size() - position; }
    void UpdateLabel();
    void UpdateMarks();

    std::string mText;
    int mCharacterLimit = 0;
    Ref<Text> mTextComponent;
    Ref<Text> mPlaceholder;

    bool mFocused = false;
    /// Counted from the end, so that the caret stays put when a listener rejects what was typed.
    std::size_t mBytesAfterCaret = 0;
    std::string mComposition;
    /// The input method is composing, even when the field is full and shows none of it.
    bool mComposing = false;
    /// A text longer than the label scrolls: this many UTF-16 units are off its left edge.
    int mScrolled = 0;
    /// The label's width when it was last filled.
    float mLabelWidth = 0;
    TextGenerator mWholeLine;
    double mBlinkStart = 0;
    bool mCaretShown = false;
};

}  // namespace quillmere::engine
