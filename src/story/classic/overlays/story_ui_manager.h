#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::buff {
class GameBuff_Vip;
}

namespace quillmere::classic {

/// The button that lets the story go on by itself: off, at normal pace, at double pace.
class AutoPlay final : public engine::Component {
public:
    QM_NESTED_ENUM(AutoState, NONE = 0, Normal = 1, Double = 2);

    static void Describe(engine::Schema<AutoPlay>& s);

    bool mUseAutoPlay() const { return mCurrentAutoState != AutoState::NONE; }
    void ClickAutoPlayBtn();
    void ActivatingAutoPlay(AutoState state);
    void DisableAutoPlay() { ActivatingAutoPlay(AutoState::NONE); }
    /// Turns auto-play off, and the button on or off.
    void EditBtnStatus(bool active);
    /// The seconds to wait after a row.
    float GetAutoIntervalTime() const;

private:
    void OnEnable() override { DisableAutoPlay(); }

    engine::Ref<engine::Button> mAutoPlayBtn;
    engine::Ref<engine::Image> mFace;
    std::shared_ptr<engine::Sprite> mDisableSpt;
    std::shared_ptr<engine::Sprite> mActivatingSpt;
    std::shared_ptr<engine::Sprite> mActivatingDoubleSpt;
    AutoState mCurrentAutoState = AutoState::NONE;
};

/// The bars of the story screen. While they fade, every further request is ignored.
class StoryUIManager final : public engine::Component {
public:
    static void Describe(engine::Schema<StoryUIManager>& s);

    /// Shows or hides the bars.
    void Click();
    /// Hides the bars; with `purchase`, the purchase bar too.
    void EndAnimation(bool purchase);
    /// Shows the gem count, which then stays while the other bars come and go.
    void Start_Purchase_UI_Animation();

    void ActivateNextChapterPage();
    void OpenGemShop();
    void OpenBackLogPopup();
    void Skip();

    /// Shows or hides the screen's offers, which stand aside while a command covers the stage.
    static void ShowVipIndicator(bool shown);

    engine::Ref<engine::Object> mSkip;
    engine::Ref<engine::Object> mLog;
    engine::Ref<AutoPlay> mAuto;
    engine::Ref<buff::GameBuff_Vip> mBuff_Vip;

private:
    void OnStart() override;
    engine::Task<> FadeBars(bool show);
    engine::Task<> ShowPurchaseBar();

    engine::Ref<engine::CanvasGroup> mTop_1;
    engine::Ref<engine::CanvasGroup> mTop_2;
    engine::Ref<engine::CanvasGroup> mBottom;
    engine::Ref<engine::Text> mGemCount;
    engine::TaskHandle mUI_Coroutine;
    bool mIsUIOn = true;
    bool mUsePurchaseUI = false;
};

}  // namespace quillmere::classic
