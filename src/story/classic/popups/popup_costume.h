#pragma once

#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
}

namespace quillmere::classic {

class CharacterTapBtn;
class CostumeBox;

/// The story's side panel of costumes: a tab for each character, and that character's costumes.
class PopupCostume final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupCostume>& s);

    /// Builds the tabs, once.
    engine::Task<> Initialize();
    /// Lists the selected character's costumes again.
    void Refresh();
    void PlayEndAnimation();
    void OpenOptionPopup();
    void OpenShopPopup();

private:
    void OnEnable() override;
    void Select(int characterIdx);
    void RestartListing();
    engine::Task<> ListCostumes();
    engine::Ref<CostumeBox> BoxAt(int order);
    void RefreshMarks();

    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Object> mCharacterTapContent;
    engine::Ref<engine::Object> mCostumeBoxContent;
    engine::Ref<engine::Object> mEmptyText;
    float mInterval = 0.25f;
    float mFadeDuration = 0.5f;
    engine::Ease mEaseType = engine::Ease::OutQuad;

    std::vector<engine::Ref<CharacterTapBtn>> mCharacterTapBtns;
    /// By order. Every character's costumes use the same boxes.
    std::vector<engine::Ref<CostumeBox>> mCostumeBox;
    bool mInit = false;
    int mCurrentSelectIdx = 1;
    engine::TaskHandle mSpriteInitializer;
};

}  // namespace quillmere::classic
