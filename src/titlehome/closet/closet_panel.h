#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace quillmere::classic {
class Character;
class CharacterTapBtn;
class CostumeBox;
}  // namespace quillmere::classic
namespace quillmere::engine {
class Animator;
class Graphic;
class LayoutElement;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TabContainer;
}

namespace quillmere::titlehome {

/// A wardrobe in the manner of the story's costume popup: a tab for each character who has more
/// than a basic costume, a page of that character's costumes, fading in one after another, and a
/// figure that shows the one chosen.
class ClosetPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<ClosetPanel>& s);

    engine::Task<> Initialize();
    void SelectCharacter(int index);
    void Refresh();
    /// For `customTimer` seconds, or `mControlPanelDuration` when it is negative.
    void ShowControlPanel(float customTimer);
    engine::Ref<engine::Object> currentContainer() const;
    int selectedIndex() const { return mCurrentSelectIdx; }
    float hideTimer() const { return mHideControlPanelTimer; }

    /// A costume list's commands by their group type, ascending; those of equal type, and those
    /// whose type is missing or no number, keep their order.
    static std::vector<std::string> OrderedCommands(const std::string& costumeList);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Task<> initCostumeButtons();
    bool initCostumeButton(int boxOrder, int groupIndex, const std::string& command, float delay);
    engine::Ref<classic::CostumeBox> getCostumeBoxOfCurrentCharacter(int boxOrder) const;
    void buttonStateUpdate(const engine::Ref<classic::CostumeBox>& box);
    engine::Task<> showControlPanel(float duration);

    engine::Ref<ui::TabContainer> mTabContainer;
    engine::Ref<classic::Character> mCharacter;
    float mPrimalInterval = 0;
    float mInterval = 0.25F;
    float mFadeDuration = 0.5F;
    int mEaseType = 6;
    engine::Ref<engine::Animator> mAnimator;
    float mControlPanelDuration = 1.5F;
    engine::Ref<engine::Graphic> mBlocker;
    engine::Ref<engine::LayoutElement> mTabContentElement;

    std::vector<engine::Ref<classic::CharacterTapBtn>> mCharacterTapBtns;
    bool mInit = false;
    int mCurrentSelectIdx = -1;
    engine::Ref<classic::CostumeBox> mLastSelectedCostumeBox;
    std::map<int, int> mCharacterIndexToContainerIndex;
    engine::TaskHandle mSpriteInitializer;
    engine::TaskHandle mHideControlPanel;
    float mHideControlPanelTimer = 0;
};

}  // namespace quillmere::titlehome
