#pragma once

#include "engine/anim/tween.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::commands {

/// An answer as a line of text. Its template is "TextChoice".
class TextBoxChoice_GaugeType final : public Choice {
public:
    static void Describe(engine::Schema<TextBoxChoice_GaugeType>& s);

    void Initialize() override;
    void SetObject(int idx, std::string text, std::string command, std::string isObtain) override;
    void SetLockState(std::string_view message) override;
    void SetUnlockState() override;
    void StartAnimation() override;
    void EndAnimation() override;
    void InsertImage() override;
    bool IsComingIn() const override;

    /// Dims an answer that was not taken.
    void GrayTween();
    void ChoiceBoxReset();
    /// Makes it a plain button, which is no answer of the story.
    void SetNormalBtn(std::string_view btnText, std::function<void()> action);

    engine::Ref<engine::Animator> mAnimation;
    engine::Ref<engine::Text> mText;

private:
    void CreateGloss();
    engine::Task<> Gleam();

    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Image> mHintBox;
    engine::Ref<engine::Image> mLockImg;
    engine::Ref<engine::Text> mLockText;
    engine::Ref<engine::Object> mGlossy;
    engine::TaskHandle mGlossySequence;
};

}  // namespace quillmere::commands
