#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
class CanvasGroup;
class Image;
class InputField;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// What a name field keeps of what is typed: no blanks, no emoji and no character above U+FFFF,
/// and no more than `length` characters.
std::string TidyName(std::string_view typed, int length);

/// A box that asks for one or two names, with an OK button that fills as it is pressed.
class InputTextBox final : public engine::Component {
public:
    static void Describe(engine::Schema<InputTextBox>& s);

    /// Prepares and shows the box. `originalName` gives the placeholders: "surname/name" for type
    /// 1, the name for type 0.
    void SetInputTextBox(int type, std::string titleText, std::string btnText,
                         const std::string& originalName, std::function<void()> action);
    std::string GetText(std::size_t index) const;
    /// The first field's text, or its placeholder when nothing is typed.
    std::string GetSur() const;
    std::string GetName() const;
    void DisableInputField();
    /// Called by the start clips.
    void PlayTypingAnimation();
    void InsertImage();
    void ResetGuage();
    void BoxIn();
    void BoxOut();
    /// Whether the OK button takes a press; it does not while the box comes in or leaves.
    void SetOpen(bool open) { mOpen = open; }

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    std::vector<engine::Ref<engine::InputField>> mInputField;

private:
    engine::Task<> FillGauge();
    /// The field's text, or its placeholder when it is blank.
    std::string TextOrPlaceholder(std::size_t index) const;
    void EmptyGauges();

    engine::Ref<engine::Image> mUIBox;
    engine::Ref<engine::Image> mIcon;
    engine::Ref<engine::Image> mRightGauge;
    engine::Ref<engine::Image> mLeftGauge;
    engine::Ref<engine::Image> mYesBtn;
    engine::Ref<engine::Text> mYesBtnText;
    engine::Ref<ui::TextEx> mText;
    std::string mTitleText;
    engine::TaskHandle mFill;
    engine::TaskHandle mTyping;
    std::function<void()> mClickAction;
    bool mOpen = false;
};

}  // namespace quillmere::commands
