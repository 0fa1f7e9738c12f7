#pragma once

#include "story/action/choice/choice_base.h"

namespace quillmere::engine {
class Animator;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// A button of the choice column: a box with a text, which may be locked or cost gems.
class Choice_TextBoxType final : public Choice_Base {
public:
    static void Describe(engine::Schema<Choice_TextBoxType>& s);

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Object> mGemParticle;
    engine::Ref<engine::Object> mSelectParticle;

    bool IsComingIn() const override;

private:
    void SetNormalState(const std::string& script) override { Dress(script, false); }
    void SetPurchaseState(const std::string& script) override { Dress(script, true); }
    void SetAlreadyPurchaseState(const std::string& script) override { Dress(script, true); }
    void SetLockState(const std::string& comment) override;
    void SetUnLockState() override;
    void StartAnimation() override;
    void Dress(const std::string& script, bool costsGems);

    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Object> mLockImg;
    engine::Ref<engine::Text> mLockText;
};

/// A button of a phone alarm. It looks the same in every state.
class Choice_Alarm : public Choice_Base {
public:
    static void Describe(engine::Schema<Choice_Alarm>& s);

private:
    void SetNormalState(const std::string&) override {}
    void SetPurchaseState(const std::string&) override {}
    void SetAlreadyPurchaseState(const std::string&) override {}
};

/// The button that ends a messenger's wait. It stays shown, and counts as pressed only while held.
class Choice_PhoneUnlockType final : public Choice_Alarm {
public:
    static void Describe(engine::Schema<Choice_PhoneUnlockType>& s);

    void ResetChoice() override { ClearChoice(); }
    void BoxOut() override;
};

}  // namespace quillmere::action
