#pragma once

#include <functional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animator;
class CanvasGroup;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Character;
}

namespace quillmere::commands {

/// A button that takes an option of a look: for nothing, or by buying its item first. It sends
/// no story choice.
class CustomizeChoice : public Choice {
public:
    void OnClick() override;
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;

    /// Told whether the option may be taken.
    std::function<void(bool)> onClick;
    /// The option's item is being bought, or its ticket question is open.
    bool IsPaying() const { return static_cast<bool>(mPaying); }

private:
    bool IsForSale() const;
    void FreeClick();
    void PurchaseClick();
    engine::Task<> Purchase();

    std::string mItemKey;
    /// The purchase under way; another press waits for its answer.
    engine::TaskHandle mPaying;
};

/// The OK button of the hero's look.
class CharacterCustomizeChoice final : public CustomizeChoice {
public:
    static void Describe(engine::Schema<CharacterCustomizeChoice>& s);

    void Initialize() override;
    void SetNomalState(std::string_view text) override;
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;
    void EndAnimation() override;
    void InsertImage() override;

    engine::Ref<engine::Animator> mAnimation;

private:
    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Object> mRectTrans;
};

/// Rows F001 and F002: the reader browses the options of a character's hair or body and takes
/// one. Rows of one character in a row make one run, at whose end the look is kept on the server.
class CharacterCustomize final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<CharacterCustomize>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    /// Loads the row's options; false when the character has none of that kind.
    engine::Task<bool> SetObjects(classic::ScriptRow row);
    void SetOkBtn();
    /// Lays a part list over the base costume and redraws the character.
    void SetCostume(const std::string& costumeToOverlay);
    /// The next option, or the one before for `reverse`.
    void Next(bool reverse);
    void NextOption() { Next(false); }
    void PreviousOption() { Next(true); }

private:
    struct Entry {
        std::string partList, key, third;
    };

    /// The part list of the option shown.
    const std::string& ShownParts() const;
    engine::Task<> Take(std::string parts);
    /// The controls, then the character.
    engine::Task<> Fade(float alpha, float characterDuration);
    void SetControlsLive(bool live);

    engine::Ref<classic::Character> mCharacter;
    engine::Ref<engine::Image> mPrevBtn;
    engine::Ref<engine::Image> mNextBtn;
    engine::Ref<CharacterCustomizeChoice> mOkBtn;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<engine::Object> mOkBtnTransform;
    engine::Ref<engine::Object> mBtnParticle;
    std::vector<int> mBaseCharacterList;
    std::vector<Entry> mPartsList;
    std::vector<int> mIndexList;
    float mUiFadeDuration = 0.5f;
    float mCharacterFadeDuration = 0.5f;
    int mCurrentSelectIdx = 0;
    int mBaseChaIdx = 0;
    int mPartsType = 999;
    std::string mCurrentBasicCostume;
    std::vector<std::string> mBtnTexts;
    std::vector<std::string> mCommands;
    bool mInit = false;
};

}  // namespace quillmere::commands
