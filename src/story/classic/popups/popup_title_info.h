#pragma once

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class RawImage;
class Slider;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ChapterRouteData;
}
namespace quillmere::tables {
class PopupFactor;
}

namespace quillmere::classic {

class PopupProfile;

/// The title-info popup's first page: the title, how much of it is out, and this chapter's summary.
class PopupMenu final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupMenu>& s);

    void Initialize();
    /// A story is reset from its title home, never from here.
    void ResetPopup() {}

private:
    void OnEnable() override;
    void OnDisable() override { mRouteWatch.Dispose(); }
    void ShowPoster();
    void ShowSummary(const records::ChapterRouteData& route);

    engine::Ref<engine::RawImage> mPoster;
    /// Holds the day and the progress, and is hidden when they are not known.
    engine::Ref<engine::Object> mPublishing;
    engine::Ref<engine::Slider> mProgress_Slider;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mDayText;
    engine::Ref<engine::Text> mProgressText;
    // A template may leave these three out.
    engine::Ref<engine::Text> mSummaryTitleText;
    engine::Ref<engine::Text> mSummaryInfoText;
    engine::Ref<engine::Object> mResetBtn;
    engine::Subscription mRouteWatch;
};

/// What the story's menu button opens: the menu, profile and factor pages under three tabs.
class PopupTitleInfo final : public engine::Component {
public:
    enum Page : int { kMenu = 0, kProfile = 1, kFactor = 2 };

    static void Describe(engine::Schema<PopupTitleInfo>& s);

    /// Fills the pages, once.
    void Initialize();
    /// Turns to a `Page`.
    void SetPopup(int popupType);
    void OpenOptionPopup();
    void OpenGiftBox();
    void SetOff() { SetActive(false); }

private:
    void OnEnable() override;
    void OnDisable() override { mGiftWatch.Dispose(); }

    engine::Ref<PopupMenu> mPopup_Menu;
    engine::Ref<PopupProfile> mPopup_Profile;
    engine::Ref<tables::PopupFactor> mPopup_Factor;
    engine::Ref<engine::Button> mMenuTap;
    engine::Ref<engine::Button> mProfileTap;
    engine::Ref<engine::Button> mFactorTap;
    engine::Ref<engine::Text> mMenuText;
    engine::Ref<engine::Text> mProfileText;
    engine::Ref<engine::Text> mFactorText;
    engine::Ref<engine::Object> mMenuTapLine;
    engine::Ref<engine::Object> mProfileTapLine;
    engine::Ref<engine::Object> mFactorTapLine;
    engine::Ref<engine::Object> mGiftBoxNewIc;
    bool isMainStory = false;
    bool mInit = false;
    engine::CompositeDisposables mGiftWatch;
};

}  // namespace quillmere::classic
