// The classic home's chapter panel, and the story-ticket gate in front of its episode start.

#include "core/scene/bc_layer.h"
#include "core/util/ugui_util.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/wealth_data.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "session/delivery/asset_manager.h"
#include "session/event_state.h"
#include "session/store.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/story_ticket.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;
using ui::TextTranslator;

namespace {

// These two places index both the children of mEpisode and the labels in Text_ChapterNum, so the
// scene has to keep the waiting panel first and the start panel second.
constexpr int kWaitingPanel = 0;
constexpr int kStartPanel = 1;
constexpr float kClickLockSeconds = 1.5F;
// The chapter title's window: a wider title runs through it from its right edge, a line lower.
constexpr float kTickerWidth = 180;
constexpr float kTickerY = -20;
// The run takes this long whatever the title's width, so wider titles move faster: 300 wide covers
// 480 units at 60 a second, 420 wide covers 600 at 75.
constexpr float kTickerSeconds = 8;

// Parts that the scene leaves unbound are skipped, so callers need no check of their own.
void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// Redraws the whole panel from the stored route and the store. It runs for a new route and again
// when the all-in-one state changes; without a route or a title the panel stays as it was.
void DressRoomManager::StoryChapterInfo() {
    if (!mChapterRouteData) return;
    const auto title = Store().currentTitleData();
    if (!title) return;
    const int chapter = mChapterRouteData->seqChapter;
    SetShown(mAllinoneIcon, title->allinone_title);
    if (Text_ChapterNum.size() > kStartPanel) {
        SetText(Text_ChapterNum[kStartPanel], Format("{0}/{1}", chapter, title->possible_play));
    }
    SetText(Text_ChapterName, mChapterRouteData->title);
    StartTask(ChapterNameAnimation());

    const auto opening = Store().OpenChapterCheck();
    // More than one child means that both panels exist. They get opposite states, so one of them
    // shows at a time.
    if (mEpisode && mEpisode->ChildCount() > kStartPanel) {
        mEpisode->Child(kStartPanel)->SetActive(opening.open);
        mEpisode->Child(kWaitingPanel)->SetActive(!opening.open);
    }
    if (!opening.open) {
        SetText(Text_WaitingDate,
                Format(TextTranslator::Translate("{Text_chapter_waiting_date}"), opening.openDate));
        if (!Text_ChapterNum.empty()) {
            SetText(Text_ChapterNum[kWaitingPanel], Format("{0}/{1}", chapter, chapter));
        }
        // A chapter that still waits cannot be started, so its ticket is hidden and the price
        // below is not worked out.
        return SetShown(mStoryTicketUI, false);
    }

    // With a total_turn of 12, chapter 12 gets the ending's label and button state, and chapter 11
    // the ordinary ones.
    const bool last = chapter == title->total_turn;
    if (mBtnEpisode) mBtnEpisode->UpdateUI(last);
    SetText(Text_Episode,
            TextTranslator::Translate(last ? "{Text_ending_start}" : "{Text_episode_start}"));
    SetShown(mReturn_TextBox, last && title->GetChapterEnd(chapter));

    const StoryTicketPrice price = StoryTicketPriceOf(*title, chapter);
    // Kept for later presses: TicketCheck reads mStroyFree, and TicketNotice needs both the flag
    // and the date.
    mPayingDate = price.payingDate;
    mStroyFree = price.free;
    if (price.freeBySale) mStroyFreeEvent = true;
    SetShown(mStoryTicketUI, price.shown);
    if (!price.shown) return;
    SetText(Text_StoryTicket, price.Text());
    TicketIconUI();
}

// Also called alone when the count of title tickets changes; then just the picture is redrawn, not
// the price.
void DressRoomManager::TicketIconUI() {
    if (!Text_StoryTicketIcon) return;
    // Goods without a picture of their own show the template's ticket, not a title's before.
    Text_StoryTicketIcon->ShowPicture(StoryTicketIcon());
}

// One reason is enough: a ticket of either kind, a free start, or ticket checking switched off. It
// only looks; no ticket is spent here.
bool DressRoomManager::TicketCheck() const {
    const auto& inventory = Store().inventory;
    return inventory.storyAll_Ticket.Get() > 0 || inventory.storyTitle_Ticket.Get() > 0 ||
           mStroyFree || !Store().check_stroy_ticket;
}

// The ticket is checked before the click lock, so a press without one brings up the lack popup
// even while the lock holds.
void DressRoomManager::EpisodeStart() {
    if (!TicketCheck()) {
        if (mPopupManager) mPopupManager->SetPopupTicketLack(true);
        return;
    }
    if (isClick) return;
    // Set before the request goes out, so a quick second press cannot start the chapter twice. The
    // release is timed and does not wait for the answer.
    isClick = true;
    DelayedCall(*this, kClickLockSeconds, [this] { ClickReset(); });
    lobby::TitleStartManager::Instance().ChapterStart(Enums::StoryType::MAIN, Store().seq_chapter,
                                                      Guard([this](bool started) {
                                                          if (started) return;
                                                          // The server has already opened the
                                                          // chapter, so the next start costs
                                                          // nothing.
                                                          SetShown(mStoryTicketUI, false);
                                                          // Lets TicketCheck pass on the retry even with no
                                                          // tickets left, until StoryChapterInfo works out the
                                                          // price again.
                                                          mStroyFree = true;
                                                      }));
}

// Speaks up only for a start that is free for a reason other than a sale.
void DressRoomManager::TicketNotice() {
    if (!mStroyFree || mStroyFreeEvent) return;
    const DateTime date = core::UGUIUtil::CountryFromUnixTimestamp(mPayingDate);
    popups::BasePopupManager::Instance().OpenBasicMesPopup(
        Format(TextTranslator::Translate("{Text_Ticket_pay_ment}"), date.ToString("yyyy"),
               date.ToString("MM"), date.ToString("dd")));
}

Task<> DressRoomManager::ChapterNameAnimation() {
    // The new text needs time to be laid out; read at once, the width could still be that of the
    // previous title.
    co_await Seconds(0.3);
    if (!Text_ChapterName) co_return;
    Object& ticker = *Text_ChapterName->GetObject().Parent();
    const float width = Text_ChapterName->GetTransform().Size().x;
    // A tween still running for an earlier title would fight the new one.
    mChapterNameAni.Kill();
    mChapterNameAni = nullptr;
    // A title 300 wide runs from x 180 to x -300 and starts over. One of exactly 180 still fits
    // and stands still.
    if (width > kTickerWidth) {
        ticker.GetTransform().SetLocalPosition(Vec2(kTickerWidth, kTickerY));
        mChapterNameAni = TweenLocalPosition(ticker, Vec2(-width, kTickerY), kTickerSeconds)
                              .SetLoops(Tween::kForever);
    } else {
        // An earlier, wider title may have left the parent part way along its run, so it is put
        // back.
        ticker.GetTransform().SetLocalPosition(Vec2(0));
    }
}

}  // namespace quillmere::titlehome
