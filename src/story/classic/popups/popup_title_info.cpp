/*
 * Runs the story's information popup: a title page, a character page and a factor page, of which
 * SetPopup shows the one asked for. PopupTitleInfo::Initialize fills the pages once, so the
 * current title and story type must already be in CacheDataManager. PopupMenu takes its title data
 * at that moment, while its chapter summary follows the current route through a subscription. That
 * subscription and the one behind the gift badge last only while their component is enabled.
 */
#include "story/classic/popups/popup_title_info.h"

#include "core/util/ugui_util.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "story/classic/popups/popup_profile.h"
#include "story/classic/scene_story.h"
#include "story/tables/widgets/popup_factor.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/server_picture.h"

namespace quillmere::classic {

using namespace engine;
using session::CacheDataManager;
using session::ServerDataManager;
using ui::TextTranslator;

namespace {

constexpr char kChosenTabColor[] = "3F3F3F";
constexpr char kOtherTabColor[] = "7F7F7F";

bool IsStoryOfType(Enums::StoryType type) {
    return CacheDataManager::Instance().storyType == static_cast<int>(type);
}

/// Published chapters against published and announced ones.
float PublishedShare(const ServerDataManager::TitleDetail& detail) {
    const auto published = static_cast<float>(detail.possible_play);
    const float all = published + static_cast<float>(detail.preview_play);
    // With 12 chapters published and 4 announced the share is 12 / 16 = 0.75. With neither it is
    // 0, as 0 / 0 in floats would hand the slider a NaN.
    return all > 0 ? published / all : 0;
}

// Called for every page in turn, so turning to one also turns the others off. Activating a page is
// what lets its OnEnable run, where PopupMenu subscribes to the route and PopupProfile refreshes
// its texts.
void ShowPage(bool chosen, Component& page, Text& label, Object& underline) {
    underline.SetActive(chosen);
    label.SetColor(UGUIUtil::HexToColor(chosen ? kChosenTabColor : kOtherTabColor));
    page.SetActive(chosen);
}

}  // namespace

QM_COMPONENT(PopupMenu);
QM_COMPONENT(PopupTitleInfo);

void PopupMenu::Describe(Schema<PopupMenu>& s) {
    QM_FIELD(mPoster);
    QM_FIELD(mPublishing);
    QM_FIELD(mProgress_Slider);
    QM_FIELD(mTitleText);
    QM_FIELD(mDayText);
    QM_FIELD(mProgressText);
    QM_FIELD(mSummaryTitleText);
    QM_FIELD(mSummaryInfoText);
    QM_FIELD(mResetBtn);
    QM_METHOD(ResetPopup);
}

void PopupMenu::Initialize() {
    // The older store's lists may well lack the title.
    const int titleId = CacheDataManager::Instance().seqTitle;
    // The two lookups can fail separately. Without the title only the name is hidden; without the
    // detail the slider is set to 0, the day is emptied and the whole publishing block is hidden.
    const auto title = ServerDataManager::Instance().GetTitleData(titleId);
    const auto detail = ServerDataManager::Instance().GetListTitleDetail(titleId);
    mTitleText->SetText(title ? title->name : "");
    mTitleText->SetActive(title != nullptr);
    mProgress_Slider->SetValue(detail ? PublishedShare(*detail) : 0);
    mDayText->SetText(detail ? ServerDataManager::GetDay(detail->publish_day, true) : "");
    mProgressText->SetText(TextTranslator::Translate("{Story_Popup_Menu}"));
    mPublishing->SetActive(detail != nullptr);
    ShowPoster();

    // A side story shows neither the reset button nor the summary. ShowSummary only sets texts and
    // never activates them, so a later route change doesn't bring them back.
    if (!IsStoryOfType(Enums::StoryType::SIDE)) return;
    if (mResetBtn) mResetBtn->SetActive(false);
    if (mSummaryTitleText) mSummaryTitleText->SetActive(false);
    if (mSummaryInfoText) mSummaryInfoText->SetActive(false);
}

void PopupMenu::ShowPoster() {
    const CacheDataManager& store = CacheDataManager::Instance();
    // Takes the title from CacheDataManager, not from the store that gives the name, so the poster
    // can appear even when the name is missing. If this lookup fails too, the picture is left as
    // it is.
    if (const auto title = store.GetTitleData(store.seqTitle)) {
        ui::ShowServerPicture(mPoster, title->thumb, ui::PictureSize::AsPlaced);
    }
}

void PopupMenu::OnEnable() {
    mRouteWatch = CacheDataManager::Instance().reactiveCurrentRouteData().Subscribe(
        *this, [this](const auto& route) {
            // A null route leaves the last summary in place.
            if (route) ShowSummary(*route);
        });
}

void PopupMenu::ShowSummary(const records::ChapterRouteData& route) {
    if (mSummaryTitleText) {
        const std::string pattern = TextTranslator::Translate("{detail_poster_chapter_title}");
        // The chapter number and title go into the pattern first and ReplaceString runs on the
        // result, so name placeholders inside the chapter title are replaced as well.
        mSummaryTitleText->SetText(
            Scene_Story::ReplaceString(Format(pattern, route.seqChapter, route.title)));
    }
    if (mSummaryInfoText) mSummaryInfoText->SetText(Scene_Story::ReplaceString(route.summary));
}

void PopupTitleInfo::Describe(Schema<PopupTitleInfo>& s) {
    QM_FIELD(mPopup_Menu);
    QM_FIELD(mPopup_Profile);
    QM_FIELD(mPopup_Factor);
    QM_FIELD(mMenuTap);
    QM_FIELD(mProfileTap);
    QM_FIELD(mFactorTap);
    QM_FIELD(mMenuText);
    QM_FIELD(mProfileText);
    QM_FIELD(mFactorText);
    QM_FIELD(mMenuTapLine);
    QM_FIELD(mProfileTapLine);
    QM_FIELD(mFactorTapLine);
    QM_FIELD(mGiftBoxNewIc);
    QM_METHOD(SetPopup);
    QM_METHOD(OpenOptionPopup);
    QM_METHOD(OpenGiftBox);
    QM_METHOD(SetOff);
}

void PopupTitleInfo::Initialize() {
    // Set before the pages are filled, so later calls leave them alone. This also keeps
    // PopupProfile from building its tabs twice.
    if (std::exchange(mInit, true)) return;
    isMainStory = IsStoryOfType(Enums::StoryType::MAIN);
    // Only a main story has factors to list.
    mFactorTap->SetActive(isMainStory);
    mPopup_Profile->Initialize();
    mPopup_Menu->Initialize();
    mPopup_Factor->Initialize();
}

void PopupTitleInfo::SetPopup(int popupType) {
    // The factor page is brought up to date before it is shown, on every turn to it, unlike the
    // other two, which rely on their own OnEnable.
    if (popupType == kFactor) mPopup_Factor->Refresh();
    // Exactly one comparison holds for a Page value: 1 shows the profile and hides the menu and
    // factor pages. Any other number hides all three.
    ShowPage(popupType == kMenu, *mPopup_Menu, *mMenuText, *mMenuTapLine);
    ShowPage(popupType == kProfile, *mPopup_Profile, *mProfileText, *mProfileTapLine);
    ShowPage(popupType == kFactor, *mPopup_Factor, *mFactorText, *mFactorTapLine);
}

// The watch runs from here until OnDisable disposes of it. A count of 0 hides the badge, and 1 or
// more shows it.
void PopupTitleInfo::OnEnable() {
    // The badge says that gifts wait. The game offers no video gift, whose cooldown nothing
    // tells: at its 0 the badge would be lit with nothing to take.
    mGiftWatch = ServerDataManager::Instance().inventory.SubscribeStatus(
        *this, {.present = [this](int count) { mGiftBoxNewIc->SetActive(count > 0); }});
}

void PopupTitleInfo::OpenOptionPopup() {
    popups::BasePopupManager::Instance().OpenOptionPopup();
}

void PopupTitleInfo::OpenGiftBox() {
    popups::BasePopupManager::Instance().OpenGiftPopup();
}

}  // namespace quillmere::classic
