#pragma once

#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animation;
class Animator;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Character;
}

namespace quillmere::commands {

/// An answer of the costume sale: buying is a priced answer, declining a free one.
class CostumeSaleChoice final : public Choice {
public:
    static void Describe(engine::Schema<CostumeSaleChoice>& s);

    void Initialize() override;
    void SetNomalState(std::string_view text) override;
    /// `typeString` is the answer's text.
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;
    /// Leaves the screen's taps to the line.
    void EndAnimation() override;
    void InsertImage() override;
    bool IsComingIn() const override;

    engine::Ref<engine::Animator> mAnimation;
    engine::Ref<engine::Text> mText;

private:
    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Object> mRectTrans;
    engine::Ref<engine::Object> mPriceTag;
};

/// Row A007: a character steps forward in a costume that the story offers, and the reader buys
/// it or declines.
class CostumeSaleLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<CostumeSaleLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

private:
    /// Dresses the character in the costume on sale, if the row names one.
    engine::Task<> ShowCostume(const classic::ScriptRow& row);
    float FirstButtonLength() const;

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<classic::Character> mCharacter;
    engine::Ref<engine::Object> mChoiceRectTransform;
    std::vector<engine::Ref<CostumeSaleChoice>> mCostumeSaleChoices;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<engine::Object> mChoiceParticle;
    float mChoiceAnimationDelay = 0.2f;
};

}  // namespace quillmere::commands
