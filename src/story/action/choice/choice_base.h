#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/choice.h"
#include "story/action/action_enums.h"
#include "story/commands/choice/choice_hint.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
}  // namespace quillmere::engine
namespace quillmere::net {
struct Outcome;
}
namespace quillmere::records {
struct StoryItem;
}
namespace quillmere::commands {
class PriceBox;
}  // namespace quillmere::commands

namespace quillmere::action {

/// The choice that a button stands for. As it starts, it means that there is none.
struct ChoiceInfo {
    bool operator==(const ChoiceInfo&) const = default;
    /// Whether it buys a costume or a collection item, rather than just the choice.
    bool HasReward() const;

    net::ChoiceState State = net::ChoiceState::Normal;
    std::string NodeName;
    std::string NodeIdx;  ///< The button's index, as its owner gave it.
    std::string ItemKey;
    TOAST_ICON_TYPE ToastIconType = TOAST_ICON_TYPE::NONE;
    std::string ToastMsg;
    std::string FactorInfo;
    std::shared_ptr<records::StoryItem> Item;
    bool UseHint = false;
};

/// A choice button. It shows one entry of a choice list, sends it to the server when its owner
/// finds it pressed, and loads the target node once the server has accepted.
class Choice_Base : public commands::HintedChoice {
public:
    static void Describe(engine::Schema<Choice_Base>& s);

    /// Ends when the choice has been accepted (`mSelectEnd`) or refused.
    virtual engine::Task<> Select();
    /// `param` is node, (unused), factors, lock, item, toast and text, with "[,]" between them.
    virtual void SetChoice(std::string choiceIdx, std::string param);
    void HintControl(bool on) override;
    std::string HintScope() const override;
    virtual void ResetChoice();
    virtual void BoxIn();
    virtual void BoxOut();
    virtual void SetFree();
    /// A button takes a press only once its owner has shown it in full, so that a tap meant for
    /// the line before cannot pick an answer that was never read.
    void TakePresses(bool on);
    /// Still playing the animation that brings it in.
    virtual bool IsComingIn() const { return false; }
    /// Shows the choice's toast, and waits `t` seconds for a plain one.
    engine::Task<> Check_Toast(float t);

    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    bool mIsSelected = false;  ///< pressed
    bool mSelectIng = false;   ///< being sent
    bool mSelectEnd = false;   ///< accepted
    bool mTakesPresses = false;
    ChoiceInfo mCurrentChoiceInfo;

protected:
    void OnCreate() override;
    void OnDisable() override;

    virtual void SetNormalState(const std::string& script) = 0;
    virtual void SetPurchaseState(const std::string& script) = 0;
    virtual void SetAlreadyPurchaseState(const std::string& script) = 0;
    virtual void SetLockState(const std::string& comment);
    virtual void SetUnLockState();
    virtual void StartAnimation() {}
    virtual engine::Task<> FillGauge();
    virtual void ResetGuage();
    /// Forgets the choice and the press, and leaves the button's look alone.
    void ClearChoice();
    /// Binds the materials of a particle of the button to the game's shaders: a button's template
    /// comes from the bundles, whose materials may bring shaders of their own.
    static void RebindParticle(const engine::Ref<engine::Object>& particle);

private:
    /// What an item that is not owned yet costs, and whether its factors may be hinted at.
    struct Offer {
        int price = 0;
        bool hinted = true;
    };

    bool ApplyLock(const std::string& lock);
    Offer DescribeOffer();
    Offer DescribeCollection();
    Offer DescribeCostume();
    void FillHintPlates();
    engine::Task<bool> Send();
    void ReportRefusal(const net::Outcome& refusal) const;
    void EmptyGauges();

    bool mLocked = false;
    engine::Ref<engine::Image> mLeftGauge;
    engine::Ref<engine::Image> mRightGauge;
    engine::Ref<engine::Object> mHintParent;
    std::vector<engine::Ref<commands::Choice_HintObj>> mHintObjs;
    engine::TaskHandle mGaugeCoroutine;
    engine::Ref<commands::PriceBox> mPriceBox;
};

/// Waits until the shown buttons have come in, and then lets them take presses.
engine::Task<> TakePressesOnceShown(std::vector<engine::Ref<Choice_Base>> buttons);

}  // namespace quillmere::action
