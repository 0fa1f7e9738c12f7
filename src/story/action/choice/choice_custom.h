#pragma once

#include <string>
#include <vector>

#include "story/action/action.h"
#include "story/action/choice/choice_base.h"

namespace quillmere::engine {
class Animator;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// A button of a title's own choice. Its entry is node, colour, font size, box sprite, particle
/// flag, (unused) and text: it leads to a node, and costs, locks and changes nothing.
class Choice_CustomType final : public Choice_Base {
public:
    static void Describe(engine::Schema<Choice_CustomType>& s);

    void SetChoice(std::string choiceIdx, std::string param) override;
    /// Sparkles, if the entry asked for it.
    void SetParticle();

private:
    void SetNormalState(const std::string&) override {}
    void SetPurchaseState(const std::string&) override {}
    void SetAlreadyPurchaseState(const std::string&) override {}

    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Object> mSelectParticle;
    bool mUseParticle = false;
};

/// A title's own stage for its custom choices, with a pool of buttons that grows as lines need.
class Choice_CustomObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Choice_CustomObj>& s);

    /// Shows one button for each entry of "SA_5".
    void SetObject(const std::string& choiceParam);
    bool IsSelected() const;

    /// Where new buttons are made.
    engine::Ref<engine::Object> mRespawnPos;
    engine::Ref<engine::Animator> mAnim;
    std::vector<engine::Ref<Choice_CustomType>> mChoices;
};

/// "SA_5" on the title's own choice object "title<id>_choice_custom".
class Choice_Custom final : public Action {
public:
    static void Describe(engine::Schema<Choice_Custom>&) {}

    engine::Task<> StartAction(Script currentScript) override;

private:
    engine::Ref<Choice_CustomObj> CustomObject();

    engine::Ref<Choice_CustomObj> mCustomObj;
};

}  // namespace quillmere::action
