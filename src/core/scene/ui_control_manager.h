#pragma once

#include <string>
#include <string_view>

#include "core/scene/bc_scene_manager.h"

namespace quillmere::engine {
class Animation;
class CanvasGroup;
class Graphic;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::core {

/// What lies above every scene: the curtains, the toast, the busy indicator and the popups' shared
/// dimmer. It is also the one door for scene changes. Made without its template, as in a test of a
/// service, it keeps its rules and shows nothing.
class UIControlManager final : public Singleton<UIControlManager> {
public:
    static void Describe(engine::Schema<UIControlManager>& s);

    /// Closes the open popups and asks the stack, which drops the request while it is changing.
    void LoadScene(BCSceneManager::ACTION action, Enums::Scene scene = Enums::Scene::None,
                   Enums::SceneAniType AniType = Enums::SceneAniType::Slide,
                   std::string_view colorStr = "000000");

    // True closes the curtain. Both return the seconds that it takes.
    float AniFadeInOut(bool InOut, float duration = 0.5f);
    float AniSlideInOut(bool InOut);

    void ShowToast(std::string_view message, float endTime = 3, bool autoEnd = true);
    void ShowToastEnd();
    void ToastOFF();
    /// Tells the player that an event reward has arrived, when `ment` is not empty.
    void EventMessage(std::string_view ment);

    /// Blocks taps at once, appears after 0.3 s, and hides by itself after 5 s.
    void ShowIndicator(bool flag = true);
    void StopIndicator() { IEIndicator.Stop(); }

    /// Does nothing while a popup is open or waiting.
    void ShowPopupBG(bool onOff, bool BgOffAni = true);
    bool PopupBgCheck() const;

    /// The icon of a reward. `type` is a reward type's name or holds one; `itemId` names goods.
    std::shared_ptr<engine::Sprite> GetGiftReward(std::string_view type, std::string_view itemId);
    std::shared_ptr<engine::Sprite> GetGiftRewardAsset(std::string_view imageName);

    void ClearCamera(bool isOn);
    /// Hides the group's object once it has faded out.
    engine::Task<> AniOFF(engine::Ref<engine::CanvasGroup> obj);

    /// A scene change is being asked for: `BasePopupManager` listens, and closes its popups.
    engine::Event<> onCloseAllPopups;

    /// The illustration open in the illustration viewer, empty while none is: the viewer sets it
    /// and clears it, and the social events of that illustration are chosen by it.
    std::string mCurrentIllustName;

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// Moves the toast clear of the boxes that it must leave free.
    void PlaceToast();
    void LiftToast(float lift);
    /// From the request, or from the start of a change that came another way, to its end.
    void HoldTapsDuringChange();
    float OnSceneChangeIn(Enums::SceneAniType AniType);
    float OnSceneChangeOut(Enums::SceneAniType AniType);
    engine::Task<> HideIndicatorLater();

    engine::Ref<engine::Object> mClearCamera;
    engine::Ref<engine::Graphic> mFadeInOut;
    engine::Ref<engine::Object> mToast;
    engine::Ref<engine::Object> mIndicator;
    engine::Ref<engine::CanvasGroup> mIndicatorImage;
    engine::Ref<engine::Animation> mSlideAni;
    engine::Ref<engine::Animation> mPopupBGAni;

    std::string mColorStr;
    float mTime = 0;
    float mToastEndTime = 3;
    bool mShowToast = false;
    bool mAnimationToast = false;
    engine::Ref<engine::Animation> mToastAnimation;
    engine::Ref<engine::Text> mToastText;
    engine::Ref<engine::CanvasGroup> mToastCanvas;
    /// How far, in screen pixels, the toast stands above its own place; below it when negative.
    float mToastLift = 0;
    engine::TaskHandle IEIndicator;
    engine::TaskHandle mTapHold;
};

}  // namespace quillmere::core
