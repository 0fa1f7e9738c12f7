/*
 * Shows the current notices as a list of rows, each of which unfolds its text on a tap. Opening
 * the popup filters the cached notices and fills a first batch of rows, then a task adds further
 * batches as the player scrolls towards the end. Each fill binds rows to notices by index, so the
 * list must keep its order while the popup is open.
 */
#include "popups/notices/notice_popup.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/basic/unfolding.h"
#include "popups/main_popup.h"
#include "popups/notices/notice_manager.h"
#include "session/cache_data_manager.h"

namespace quillmere::popups {

using namespace engine;

namespace {

constexpr std::pair<std::string_view, std::string_view> kTagLabels[] = {
    {"PROMOTION", "{event_notice_tag1}"},
    {"NOTICE", "{event_notice_tag2}"},
    {"RESERV", "{event_notice_tag3}"},
    {"EVENT", "{event_notice_tag4}"},
};

constexpr float kPagingDelay = 0.5f;
constexpr float kNearTheEnd = 0.1f;

}  // namespace

QM_COMPONENT(PreNotice);
QM_COMPONENT(NoticePopup);
QM_POPUP(NoticePopup, "Popup_Notice", "popups/NoticeList", Panel::Lobby);

Ref<core::UILayer> MainPopup::OpenNoticePopup() {
    return OpenPopup(Provide<NoticePopup>()->GetObject());
}

void PreNotice::Describe(Schema<PreNotice>& s) {
    QM_FIELD(mNoticeBody);
    QM_FIELD(mTextNoticeRect);
    QM_FIELD(mChevron);
    QM_FIELD(mContentFitter);
    QM_FIELD(Text_title);
    QM_FIELD(Text_tag);
    QM_FIELD(Text_notice);
    QM_FIELD(_easeType);
    QM_FIELD(_scaleClose);
    QM_FIELD(_scaleOpen);
    QM_FIELD(_duration);
    QM_METHOD(OnClick);
}

void PreNotice::NoticeDataSetting(const records::NoticeData::NoticeList& data) {
    Text_title->SetText(data.title);
    Text_notice->SetText(data.contents);
    // A kind without a tag of its own ("TITLE", "NONE") shows what a fresh row shows, not the tag
    // of the notice that the row showed before.
    if (!mUntaggedLabel) mUntaggedLabel = Text_tag->GetSourceText();
    const auto tagged = std::ranges::find(kTagLabels, data.tag_type,
                                          &std::pair<std::string_view, std::string_view>::first);
    Text_tag->SetLocalizedText(tagged != std::end(kTagLabels) ? tagged->second : *mUntaggedLabel);
}

void PreNotice::OnClick() {
    // Flipped first, because both the unfolding and the chevron below take the new state.
    OnOff = !OnOff;
    Unfold(*this,
           {.body = mNoticeBody,
            .text = mTextNoticeRect,
            .fitter = mContentFitter,
            .scaleClose = _scaleClose,
            .scaleOpen = _scaleOpen,
            .duration = _duration,
            .ease = _easeType},
           OnOff);
    // A second tap may come while the chevron still turns; without this, two tweens would pull it
    // towards different angles.
    KillTweens(mChevron);
    TweenRotation(mChevron, OnOff ? 180 : 0, _duration).SetEase(_easeType);
}

void NoticePopup::Describe(Schema<NoticePopup>& s) {
    QM_FIELD(mScrollRect);
    QM_FIELD(mContent);
    s.Field("PreNotice", &NoticePopup::mRow);
    QM_FIELD(mEmptyNote);
    QM_FIELD(mPlusSize);
}

void NoticePopup::OnEnable() {
    // Takes what the cache holds and asks the server nothing, so the notices must have been stored
    // before the popup opens.
    mNoticeList = session::CacheDataManager::Instance().noticeData->notice_list;
    std::erase_if(mNoticeList, [](const auto& notice) {
        // Null entries go here too, which lets FillRows dereference each entry unchecked.
        return !notice || notice->notice_flag != "Y" || !IsCurrent(*notice);
    });
    // The last entry of the cached list becomes the top row.
    std::ranges::reverse(mNoticeList);
    mEmptyNote->SetActive(mNoticeList.empty());
    FillRows();
    StartTask(Page());
}

void NoticePopup::FillRows() {
    // Fixed before the loop, since cloning raises the child count. With 25 notices and a step of
    // 10, successive calls reach 10, 20 and then 25 rows.
    const int count =
        std::min(mContent->ChildCount() + mPlusSize, static_cast<int>(mNoticeList.size()));
    for (int i = 0; i < count; ++i) {
        // Rows left from an earlier fill are bound again, and the template is cloned only past
        // them.
        const Ref<Object> row =
            i < mContent->ChildCount() ? mContent->Child(i) : mRow->Clone(mContent);
        row->SetName(std::to_string(i));
        row->GetComponent<PreNotice>()->NoticeDataSetting(*mNoticeList[i]);
        row->SetActive(true);
    }
    Layout::RebuildNow(*mContent);
}

Task<> NoticePopup::Page() {
    co_await Seconds(kPagingDelay);
    // Ends once there are as many rows as notices. As long as some are missing, mPlusSize has to
    // be above zero for the loop to get there.
    while (mContent->ChildCount() < std::ssize(mNoticeList)) {
        // The position falls towards 0 at the bottom, so a new batch is added in the last tenth of
        // the scroll range.
        if (mScrollRect->VerticalNormalizedPosition() < kNearTheEnd) FillRows();
        co_await NextFrame();
    }
}

}  // namespace quillmere::popups
