#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/world.h"
#include "story/commands/choice/choice_hint.h"
#include "story/commands/choice/price_box.h"

namespace quillmere::records {
struct StoryInfo;
}

namespace quillmere::engine {
class CanvasGroup;
}

namespace quillmere::commands {

class ChoiceTimer;

/// Waits until every button has fully come in.
template <class Buttons>
engine::Task<> AwaitShown(const Buttons& buttons) {
    co_await engine::Until([&buttons] {
        return std::ranges::none_of(buttons, [](const auto& b) { return b && b->IsComingIn(); });
    });
}

/// A choice cell, "target[,]…[,]factors[,]lock[,]item[,]toast". A field that it lacks is unset.
struct ChoiceCommand {
    explicit ChoiceCommand(std::string_view cell);

    std::string target, factors, lock, itemKey, toast;
};

/// The button of one answer in a classic chapter. A tap records the answer on the server and goes
/// to the answer's script. Subclasses give it a look.
class Choice : public HintedChoice {
public:
    QM_NESTED_ENUM(ChoiceClickType, LONG_TAP = 0, BUTTON = 1);

    static void Describe(engine::Schema<Choice>& s);

    ChoiceClickType clickType() const { return mChoiceClickType; }

    /// Clears and hides the button.
    virtual void Initialize();
    /// Shows it as answer number `idx`. `isObtain` is "1" for a core choice, else "0".
    virtual void SetObject(int idx, std::string text, std::string command, std::string isObtain);
    virtual void OnClick();
    void HintControl(bool on) override;
    std::string HintScope() const override;

    virtual void SetNomalState(std::string_view) {}
    virtual void SetAlreadyPurchaseState(std::string_view) {}
    virtual void SetPurchaseState(std::string_view priceText) {}
    virtual void SetLockState(std::string_view message) { ShowGauges(false); }
    virtual void SetUnlockState() { ShowGauges(true); }
    virtual void StartAnimation() { SetActive(true); }
    virtual void EndAnimation();
    virtual void InsertImage() {}
    /// Still coming in. A command holds its row unready until its buttons are in, so that a
    /// reader tapping through the lines never picks an answer that was not yet there to read.
    virtual bool IsComingIn() const { return false; }

    // A long-tap button. Its gauges take no time to fill, so it answers on the press.
    virtual void ResetGuage();
    virtual engine::Task<> FillGauge();
    virtual void BoxIn();
    virtual void BoxOut();

    /// Some button's answer has been taken. The command that closes the buttons clears it.
    static inline engine::WorldLocal<bool> mServerResponse{false};

    bool mIsSelect = false;
    bool mUseHint = false;
    ChoiceState mChoiceItemState = ChoiceState::Normal;
    int price = 0;
    /// Paused when a paid answer fails.
    engine::Ref<ChoiceTimer> linkedTimer;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// Empty while the button is locked.
    std::function<void()> mBtnClickEvent;
    engine::Ref<engine::Image> mLeftGauge;
    engine::Ref<engine::Image> mRightGauge;

private:
    /// The message to show when the lock's condition does not hold.
    static std::optional<std::string> LockMessage(const std::string& lock);
    void SetHint(const std::string& hints);
    void AddHint(const std::string& entry);
    void Unlock(int idx, const ChoiceCommand& command, const std::string& isObtain);
    void Answer(const ChoiceCommand& command, net::ChoiceRequest request);
    void Take(const ChoiceCommand& command, const records::StoryInfo& next);
    void ShowGauges(bool shown);
    void EmptyGauges();

    /// The button whose answer is on its way; no other may be sent meanwhile.
    static inline engine::WorldLocal<engine::Ref<Choice>> sSender;

    ChoiceClickType mChoiceClickType = ChoiceClickType::BUTTON;
    /// Keeps the button out of the pointer's reach while it comes in.
    engine::Ref<engine::CanvasGroup> mReach;
    engine::Ref<PriceBox> mPriceBox;
    bool mSendServerInSideChapter = false;
    engine::Ref<engine::Object> mHintParent;
    std::vector<engine::Ref<Choice_HintObj>> mHintObjs;
    engine::TaskHandle mFill;
    bool mInitialized = false;
};

}  // namespace quillmere::commands
