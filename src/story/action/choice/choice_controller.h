#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::action {

class Choice_TextBoxType;

/// The column of text buttons for a line's "SA_5". Other actions fetch it and start it with their
/// own line.
class Choice_Controller final : public Action {
public:
    static void Describe(engine::Schema<Choice_Controller>& s);

    /// Ends when a choice has been made. It leaves music and effects to its caller.
    engine::Task<> StartAction(Script currentScript) override;
    /// The whole sequence. `subIdx` goes before each button's index; with `uiControl` the game's
    /// bars take their choice layout meanwhile.
    engine::Task<> SetChoice(std::vector<std::string> choiceParam, std::string tipText,
                             std::string itemName, std::string subIdx,
                             std::function<void()> callback, bool uiControl);
    /// Fades the column away unanswered.
    engine::Task<> EndChoice();
    bool IsSelect() const;
    /// For a screen that covers the top corner, such as the phone: the hint button of the next
    /// choice stands just above its answers. The corner is its place again once that choice ends.
    void PutHintOverAnswers();

    /// The speaker of the choice in the back-log, and the colour of that speaker's name.
    std::string mBackLogName;
    std::optional<engine::Color> mBackLogNameColor;
    /// The text of the button chosen last.
    std::string mChoiceText;

private:
    using Button = engine::Ref<Choice_TextBoxType>;

    void OnCreate() override { Reset(); }
    void Reset();
    engine::Task<> ShowButtons(std::vector<std::string> entries, std::string itemName,
                               std::string subIdx);
    engine::Task<Button> AwaitAnswer();
    engine::Task<> DismissButtons(Button chosen);

    std::vector<Button> mChoices;
    engine::Ref<engine::Object> mSpace;
    engine::Ref<engine::Text> mItemNameText;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::CanvasGroup> mTipCG;
    engine::Ref<engine::CanvasGroup> mItemNameCG;
    engine::Ref<engine::CanvasGroup> mHint;
    engine::Ref<engine::CanvasGroup> mGradation;
    engine::Ref<engine::Object> mHintInCorner;
    engine::Ref<engine::Object> mHintOverAnswers;
};

}  // namespace quillmere::action
