#pragma once

#include <string>

#include "core/singleton.h"

namespace quillmere::engine {
class CanvasGroup;
}
namespace quillmere::buff {
class GameBuff_Vip;
}
namespace quillmere::classic {
class PopupBackLog;
}

namespace quillmere::action {

class Factor;
class PopupPhoneTalkProfile;
class Toast_IconController;

/// The controls around the stage: the two bars, the skip button, the back-log and the factor
/// display.
class GameUIManager final : public core::Singleton<GameUIManager> {
public:
    static void Describe(engine::Schema<GameUIManager>& s);

    /// Does nothing when the play state has no profile of that index.
    void Popup_PhoneTalkProfile(int idx, std::string name);
    /// Shows or hides both bars, unless the forced layout holds.
    void TopBottomToggle();
    /// Enters the forced layout (top bar on, bottom bar off), or leaves it with both bars hidden.
    void ForcedSetTopUI();
    /// The balance in the top bar leads to the gem shop, as the classic story's does.
    void OpenGemShop();
    /// Plays the changes of an equation such as "3+2[!]7-1", one after the other.
    engine::Task<> FactorAnimation(std::string factorInfo);

    engine::Ref<classic::PopupBackLog> mPopupBackLog;
    engine::Ref<engine::CanvasGroup> mSkipBtn;
    engine::Ref<Toast_IconController> mToastIconCtrl;
    engine::Ref<buff::GameBuff_Vip> mBuff_Vip;

private:
    void OnCreate() override;
    engine::Task<> FadeBars(bool top, bool bottom);

    engine::Ref<PopupPhoneTalkProfile> mPopupPhoneTalkProfile;
    engine::Ref<Factor> mFactorUI;
    engine::Ref<engine::CanvasGroup> mTopBar;
    engine::Ref<engine::CanvasGroup> mBottomBar;
    engine::Ref<engine::CanvasGroup> mBottomTouchArea;

    engine::TaskHandle mTopBottomRoutine;
    float mFadeTime = 0.2f;
    bool mUsingTopBottomUI = false;
    bool mForcedSetTopUI = false;
};

}  // namespace quillmere::action
