#pragma once

#include <string>
#include <vector>

#include "story/action/action.h"
#include "story/action/choice/choice_base.h"

namespace quillmere::engine {
class Animation;
class InputField;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// The confirm button of a typed answer. It stays shown, and counts as pressed only while held.
class Choice_InputTextType final : public Choice_Base {
public:
    static void Describe(engine::Schema<Choice_InputTextType>& s);

    void ResetChoice() override { ClearChoice(); }
    void BoxOut() override;

private:
    void SetNormalState(const std::string&) override {}
    void SetPurchaseState(const std::string&) override {}
    void SetAlreadyPurchaseState(const std::string&) override {}
};

/// A question that the player answers by typing. "SA_37" is the title, the button's label, the
/// field's hint and the accepted answers; "SA_5" the entry of a right and of a wrong answer.
class Choice_InputText final : public Action {
public:
    static void Describe(engine::Schema<Choice_InputText>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    /// Exactly as typed: case and blanks count.
    bool IsAccepted(const std::string& answer) const;

private:
    /// Until the button is pressed, and with `typed` until the field holds more than blanks.
    engine::Task<> AwaitPress(bool typed);

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::InputField> mInputField;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mBtnText;
    engine::Ref<engine::Text> mPlaceholder;
    engine::Ref<Choice_InputTextType> mChoice;
    std::vector<std::string> answerList;
};

}  // namespace quillmere::action
