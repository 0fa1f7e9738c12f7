#pragma once

#include <optional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animation;
class CanvasGroup;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::ui {
class ContentSizeFitWithChild;
}

namespace quillmere::commands {

class PhoneChoice;

/// One bubble of the messenger's thread: its text, a picture and answers, and their back-log.
class PhoneMessage : public engine::Component {
public:
    /// The character number of every sent bubble.
    static constexpr int kSender = 88;

    static void Describe(engine::Schema<PhoneMessage>& s);

    /// `prevName` is the name on the bubble above, or "999" when that is no received one.
    virtual void SetObject(const tables::ScriptTable& row, const std::string& prevName,
                           engine::Ref<Choice_Hint> hintIcon);
    virtual engine::Task<> StartAnimation();
    /// Puts the picked answer in the bubble and takes the buttons away.
    virtual void EndAnimation();
    virtual void Refresh();
    /// Lays the bubble out before the thread scrolls to it.
    virtual engine::Task<> ScrollSetting();

    const std::vector<engine::Ref<PhoneChoice>>& GetPhoneChoiceList() const {
        return mPhoneChoiceList;
    }
    int mCurrentCharacterType() const { return mCharacterType; }
    bool mHaveChoice() const { return mHasChoice; }
    const std::string& BackLogName() const { return mBackLogName; }

protected:
    void FitSize();
    bool IsHero(int character) const;

    engine::Ref<ui::ContentSizeFitWithChild> mSizeFit;
    engine::Ref<engine::Object> mParent;
    engine::Ref<engine::Image> mTalkBoxImg;
    engine::Ref<engine::Text> mScriptText;
    int mCharacterType = 0;

private:
    engine::Task<> HintOn();
    void AddPicture(const std::string& sprite);
    void AddChoices(const tables::ScriptTable& row, engine::Ref<Choice_Hint> hintIcon);

    std::vector<engine::Ref<PhoneChoice>> mPhoneChoiceList;
    bool mHasChoice = false;
    bool mMyText = false;
    std::string mBackLogName;
    std::optional<engine::Color> mBackLogNameColor;
    engine::Ref<Choice_Hint> mHintIcon;
    engine::TaskHandle mHintTask;
};

/// A bubble from another character, with face and name once for a run of bubbles from one sender.
class ReceiveMessage final : public PhoneMessage {
public:
    static void Describe(engine::Schema<ReceiveMessage>& s);

    void SetObject(const tables::ScriptTable& row, const std::string& prevName,
                   engine::Ref<Choice_Hint> hintIcon) override;
    engine::Task<> StartAnimation() override;
    engine::Task<> ScrollSetting() override;

    engine::Ref<engine::Text> mNameText;

private:
    engine::Ref<engine::Animation> mAnim;
    engine::Ref<engine::Image> mFaceImg;
    engine::Ref<engine::Image> mFaceBgImg;
    engine::Ref<engine::Object> mBlank;
    engine::Ref<engine::CanvasGroup> mCanvasgroup;
};

/// A bubble that the reader sends.
class SendMessage final : public PhoneMessage {
public:
    static void Describe(engine::Schema<SendMessage>& s);

    void SetObject(const tables::ScriptTable& row, const std::string& prevName,
                   engine::Ref<Choice_Hint> hintIcon) override;
    engine::Task<> StartAnimation() override;
    void Refresh() override;
    engine::Task<> ScrollSetting() override;

private:
    engine::Ref<engine::Animation> mAnim;
    engine::Ref<engine::CanvasGroup> mCanvasgroup;
};

/// An answer inside a bubble. It goes once the answer has been taken.
class PhoneChoice final : public Choice {
public:
    static void Describe(engine::Schema<PhoneChoice>& s);

    void Initialize() override;
    void InsertImage() override;
    void SetObject(int idx, std::string text, std::string command, std::string isObtain) override;
    void SetNomalState(std::string_view) override;
    void SetPurchaseState(std::string_view priceText) override;
    void SetAlreadyPurchaseState(std::string_view) override;
    void SetLockState(std::string_view message) override;
    void SetUnlockState() override;
    void StartAnimation() override;
    void EndAnimation() override;
    void Destroy();

    std::string mTextString;

private:
    engine::Ref<engine::Image> mHintBox;
    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Image> mLockImg;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Text> mLockText;
};

}  // namespace quillmere::commands
