/*
 * Prepares, opens and runs the one prologue popup that all titles share. `SetSeqTitle` stores the
 * title and its flags while the popup is closed; opening it triggers `OnEnable`, which hides the
 * content and starts `ShowPages`. From then on `PageChange` drives the rest: it loads pictures
 * around the current page, enables the start button and records that the last page was reached.
 * The popup becomes visible once `mWaiting` is cleared by a picture's answer, or at once for a
 * title without pictures.
 */
#include "lobby/title/pop_prologue.h"

#include "core/audio/audio_manager.h"
#include "core/prefs/prefs.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/lobby_helpers.h"
#include "lobby/title/pre_prologue.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/push/push_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "ui/scroll/scroll_rect_new.h"
#include "ui/scroll/ugui_scroll_snap.h"
#include "ui/text/toast.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::Prefs;
using core::UIControlManager;
using session::CacheDataManager;

/// The pager counts its pages 0.1 s after it is shown, and then stands on the first.
constexpr double kJumpDelay = 0.13;

}  // namespace

QM_COMPONENT(PopPrologue);
QM_POPUP(PopPrologue, "Popup_Prologue", "lobby/title/Popup_Prologue", Panel::Full);

}  // namespace quillmere::lobby

namespace quillmere::popups {

using namespace engine;

Ref<lobby::PopPrologue> BasePopupManager::GetPopPrologue() {
    return Provide<lobby::PopPrologue>();
}

void BasePopupManager::OpenTitleProloguePopup(int seq_title, bool firstPage, bool recommend) {
    const Ref<lobby::PopPrologue> prologue = GetPopPrologue();
    // The title has to be set before opening, since `OnEnable` builds the pages from it. An
    // unknown title leaves the popup unopened.
    if (prologue->SetSeqTitle(seq_title, firstPage, recommend)) OpenPopup(prologue->GetObject());
}

void BasePopupManager::CloseTitleProloguePopup() {
    // Both would hide the loading screen.
    for (const std::string_view name : {"Popup_Prologue", "Popup_RecommendTitle"}) {
        const Ref<Object> popup = Made(name);
        if (popup && popup->IsActiveSelf())
            popup->GetComponent<core::UILayer>()->CallBackEndLayer();
    }
}

}  // namespace quillmere::popups

namespace quillmere::lobby {

void PopPrologue::Describe(Schema<PopPrologue>& s) {
    s.Base<UILayer>();
    QM_FIELD(mScrollRect);
    QM_FIELD(mContent);
    QM_FIELD(mBtnStart);
    QM_FIELD(mPageNumber);
    QM_FIELD(mPopAni);
    QM_FIELD(Text_Start);
    QM_FIELD(Image_BtnStart);
    QM_FIELD(mFavorite);
    QM_FIELD(mPush);
    QM_FIELD(sp_BtnStart);
    QM_METHOD(OnClick_Start);
    QM_METHOD(OnClick);
}

bool PopPrologue::SetSeqTitle(int seqTitle, bool firstPage, bool recommend) {
    const auto& store = CacheDataManager::Instance();
    const auto title = store.GetTitleData(seqTitle);
    // Checked before any field changes, so a popup that is already open keeps its title.
    if (!title) {
        ReportUnusableData(Format("Title {0} is not in the catalogue", seqTitle));
        return false;
    }
    // The pages are built on opening, so one that is still open starts over.
    if (IsActiveSelf()) CallBackEndLayer();

    mTitle = title;
    mSeqTitle = seqTitle;
    mRecommend = recommend;
    // A reader who has reached the last page before starts there, next to the details.
    // `PageChange` writes this flag per title; a replay with `firstPage` ignores it and begins at
    // page 0.
    mLastPage = !firstPage && Prefs::GetBool(Format(Prefs::PROLOGUE_INIT, seqTitle), false);
    mOpen = store.all_show_title ||
            store.serverTimestamp() >= static_cast<double>(title->ReleaseTimestamp());

    mBtnStart->SetActive(!firstPage);
    // The button starts out disabled. `PageChange` enables it for a released title, and it stays
    // disabled under "Coming Soon".
    OfferStart(false);
    Text_Start->SetLocalizedText(mOpen ? "{Text_mes_31}" : "Coming Soon");
    mFavorite->UpdateUI(GetFavorite(seqTitle));
    PushCheck();
    return true;
}

void PopPrologue::OnEnable() {
    UILayer::OnEnable();
    if (!mTitle) return;
    // `mClick` is rearmed here because a successful start leaves it false, and this same popup
    // serves the next title.
    mClick = mWaiting = true;
    GetComponent<CanvasGroup>()->SetAlpha(0);
    UIControlManager::Instance().ShowIndicator();
    // Paired with the removal in `OnDisable`; without that, each opening would add another
    // listener.
    Snap()->onSnap.Add(*this, [this](int page) { PageChange(page); });
    StartTask(ShowPages());
}

void PopPrologue::OnDisable() {
    UILayer::OnDisable();
    // Covers a popup that closes before its first picture has arrived, when `ShowPages` has not
    // yet hidden the indicator.
    if (const auto control = UIControlManager::Existing()) control->ShowIndicator(false);
    Snap()->onSnap.Remove(*this);
}

Task<> PopPrologue::ShowPages() {
    // Page objects are kept and reused. After a title with five pages, one with three activates
    // the first three, and the other two stay off because `PrePrologue` deactivates itself when
    // hidden.
    for (int page = 0; page <= LastPage(); ++page) {
        if (page == mContent->ChildCount()) Instantiate("New/Prefab/Prefab_Prologue", mContent);
        Page(page)->SetActive(true);
    }
    mPageNumber->SetActive(LastPage() > 0);
    // The details must come after the activation above, since a page blanks its labels in
    // `OnEnable`.
    Page(LastPage())->TitleInfoSetting(mSeqTitle);
    // Called directly so that the first pictures load without waiting for a snap event.
    PageChange(mLastPage ? LastPage() : 0);

    if (mLastPage) {
        co_await Seconds(kJumpDelay);
        Snap()->PageLast(LastPage());
        mScrollRect->SetHorizontalNormalizedPosition(1);
    }
    // The player sees neither the jump nor a page that is still blank.
    co_await While([this] { return mWaiting; });
    UIControlManager::Instance().ShowIndicator(false);
    mPopAni->Play("ProloguePopAni");
}

// Runs for the opening page and for each snap.
void PopPrologue::PageChange(int page) {
    if (mTitle->prologue_Image.empty()) mWaiting = false;
    // The current page is requested first, then the next and the previous: page 2 loads 2, 3 and
    // 1. Indices past either end are dropped by `LoadPicture`.
    for (const int neighbour : {page, page + 1, page - 1}) LoadPicture(neighbour);
    // An unreleased title gets no start button, and reading its prologue is not recorded either.
    if (!mOpen) return;
    OfferStart(true);
    // With a single picture the last page is page 0, so opening the popup is enough to set the
    // flag.
    if (page == LastPage()) Prefs::SetBool(Format(Prefs::PROLOGUE_INIT, mSeqTitle), true);
}

void PopPrologue::LoadPicture(int page) {
    // Tests the picture count and not `LastPage`, because a title without pictures has a page 0
    // but no address for it.
    if (page < 0 || page >= std::ssize(mTitle->prologue_Image)) return;
    const std::string& url = mTitle->prologue_Image[page]->url;
    // The callback ignores the result, so a failed download also ends the wait and the popup does
    // not stay invisible.
    Page(page)->PrologueSetting(url, CacheDataManager::Instance().GetImageCrcData(url),
                                Guard([this](bool) { mWaiting = false; }));
}

void PopPrologue::OfferStart(bool offered) {
    mBtnStart->GetComponent<Button>()->SetInteractable(offered);
    Image_BtnStart->SetSprite(sp_BtnStart.at(offered ? 1 : 0));
}

void PopPrologue::OnClick_Start() {
    // Swallows further taps while a start is under way; the callback below rearms the button if
    // the start did not go through.
    if (!std::exchange(mClick, false)) return;
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::storystart);

    // Both conditions must hold. With `playMaxChapter` 1 and no stored flag the player goes to
    // Story; with 2, or once the flag is false, to Closet.
    const bool newReader =
        mTitle->playMaxChapter < 2 && Prefs::GetBool(Format(Prefs::CHAPTER_FIRST, mSeqTitle), true);
    if (mRecommend) CacheDataManager::Instance().ResetDataMemory();
    TitleStartManager::Instance().PlayInfoData(
        mSeqTitle, true, newReader ? Enums::MoveType::Story : Enums::MoveType::Closet,
        Guard([this](bool started) { mClick = !started; }), false);
}

// Buttons are told apart by their object names, so renaming one in the prefab disconnects it.
void PopPrologue::OnClick(Ref<Object> button) {
    if (button->Name() == "btn_favorit") {
        ToggleFavorite();
    } else if (button->Name() == "btn_push") {
        TogglePush();
    } else if (button->Name() == "btn_share") {
        AppShare(mSeqTitle);
    }
}

void PopPrologue::ToggleFavorite() {
    // The title is captured because the popup may show another one by the time the answer comes.
    // The icon then stays as it is, while listeners and the toast still follow.
    const auto onAnswer = [this, seqTitle = mSeqTitle](bool isFavorite) {
        if (seqTitle == mSeqTitle) mFavorite->UpdateUI(isFavorite);
        mFavoriteCallBack.Invoke();
        if (isFavorite) {
            ui::Toast("{favorite_ment}");
        }
    };
    SetFavorite(mSeqTitle, mFavorite->GetOnOff(), Guard(onAnswer));
}

void PopPrologue::PushCheck() {
    mPush->GetObject().Parent()->SetActive(mTitle->wait_chapter_info != nullptr);
    mPush->UpdateUI(popups::PushManager::Instance().GetStoryPush(mSeqTitle));
}

// Switching off updates the icon at once; switching on waits for the answer, which may be a no.
void PopPrologue::TogglePush() {
    auto& push = popups::PushManager::Instance();
    if (push.GetStoryPush(mSeqTitle)) {
        push.SetPushCancle(mSeqTitle);
        mPush->UpdateUI(false);
        return;
    }
    push.SetStoryPush(mSeqTitle, Guard([this](bool on) { mPush->UpdateUI(on); }), true);
}

int PopPrologue::LastPage() const {
    // A title without pictures still has the page with its details.
    return std::max(static_cast<int>(mTitle->prologue_Image.size()) - 1, 0);
}

// The page must already exist; `ShowPages` creates pages 0 to `LastPage`.
Ref<PrePrologue> PopPrologue::Page(int page) const {
    return mContent->Child(page)->GetComponent<PrePrologue>();
}

Ref<ui::UGUIScrollSnap> PopPrologue::Snap() const {
    return mScrollRect->GetComponent<ui::UGUIScrollSnap>();
}

}  // namespace quillmere::lobby
