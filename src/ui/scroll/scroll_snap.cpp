/*
 * Turns the pages of a scroll view by driving its scrollbar, where page i of n stands at the value
 * i / (n - 1). SetUp counts the pages after a short wait; from then on the end of a drag, MoveNext
 * and Roll choose a page and hand it to GoTo, and OnUpdate eases the bar there. While isDrag is
 * set, OnUpdate leaves the bar alone, both during a drag and once the approach time is over.
 * isRollingLock holds Roll back from the first drag movement until the approach that follows has
 * ended.
 */
#include "ui/scroll/scroll_snap.h"

#include "engine/canvas/slider.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "ui/scroll/scroll_rect_new.h"

namespace quillmere::ui {

using namespace engine;

namespace {

constexpr float kApproachSeconds = 2;
constexpr float kApproachPerFrame = 0.2f;
constexpr float kRollSeconds = 5;
/// A drag whose last movement was longer than this many pixels is a flick.
constexpr float kFlick = 1;

}  // namespace

QM_COMPONENT(ScrollSnap);

void ScrollSnap::Describe(Schema<ScrollSnap>& s) {
    QM_FIELD(scrollbar);
    QM_FIELD(mPageNumber);
    QM_FIELD(prevObj);
    QM_FIELD(nextObj);
    QM_FIELD(pageDotColor);
    QM_FIELD(mRolling);
    QM_FIELD(mScrollPosReset);
    QM_METHOD(MoveNext);
}

void ScrollSnap::OnEnable() {
    // mIsSetUp is set only near the end of SetUp, so a set-up cut short by hiding starts over
    // here.
    if (mIsSetUp) {
        mPageRolling = StartTask(Roll());
    } else {
        mSettingUp = StartTask(SetUp());
    }
}

void ScrollSnap::OnDisable() {
    mSettingUp.Stop();
    mPageRolling.Stop();
    // A drag that is cut short never ends, and would keep the rolling locked.
    if (isRollingLock) GoTo(targetIndex);
    if (!mIsSetUp || !mScrollPosReset) return;
    PosReset(0);
    PageNumber(0);
    // So that the view, too, is on the first page when it is shown again.
    isDrag = false;
}

Task<> ScrollSnap::SetUp() {
    if (prevObj) prevObj->SetActive(false);
    if (nextObj) nextObj->SetActive(false);
    co_await Seconds(0.3);

    const auto view = GetComponent<ScrollRect_New>();
    SIZE = view && view->Content() ? CountShownChildren(*view->Content()) : 0;
    if (mPageNumber) {
        mMarkers.Build(*mPageNumber, SIZE);
        mMarkers.SetColor(pageDotColor);
    }
    PosReset(0);
    PageNumber(targetIndex);
    mIsSetUp = true;
    mPageRolling = StartTask(Roll());
}

float ScrollSnap::BarValueOf(int page) const {
    // With five pages, page 2 stands at 2 / 4 = 0.5. A single page would divide by zero, so it
    // stands at 0.
    return SIZE > 1 ? static_cast<float>(page) / static_cast<float>(SIZE - 1) : 0;
}

float ScrollSnap::SetPos() {
    const float halfAPage = BarValueOf(1) / 2;
    for (int page = 0; scrollbar && page < SIZE; ++page) {
        // Five pages lie 0.25 apart, so a bar value of 0.3 is within 0.125 of page 1 and selects
        // it.
        if (std::abs(scrollbar->Value() - BarValueOf(page)) < halfAPage) targetIndex = page;
    }
    return BarValueOf(targetIndex);
}

void ScrollSnap::PosReset(int page) {
    if (page < 0 || page >= SIZE) return;
    curPos = SetPos();
    targetIndex = page;
    targetPos = BarValueOf(page);
}

void ScrollSnap::PageNumber(int page) {
    if (prevObj) prevObj->SetActive(targetIndex > 0);
    if (nextObj) nextObj->SetActive(targetIndex + 1 < SIZE);
    mMarkers.Show(page);
}

void ScrollSnap::GoTo(int page) {
    targetIndex = page;
    targetPos = BarValueOf(page);
    isDrag = false;
    PageNumber(page);
}

void ScrollSnap::MoveNext(bool isReverse) {
    curPos = SetPos();
    mPosDelayTime = 0;
    const int page = targetIndex + (isReverse ? -1 : 1);
    if (page >= 0 && page < SIZE) GoTo(page);
}

void ScrollSnap::OnBeginDrag(PointerEvent&) {
    curPos = SetPos();
}

void ScrollSnap::OnDrag(PointerEvent&) {
    isDrag = true;
    isRollingLock = true;
}

void ScrollSnap::OnEndDrag(PointerEvent& event) {
    mPosDelayTime = 0;
    // Both values come from BarValueOf, so comparing them exactly works: they are equal if the
    // nearest page is still the one where the drag began. A drag that has already reached another
    // page gets no extra step from a flick.
    const bool stayed = SetPos() == curPos;
    int page = targetIndex;
    if (stayed && event.delta.x > kFlick && page > 0) --page;
    if (stayed && event.delta.x < -kFlick && page + 1 < SIZE) ++page;
    GoTo(page);
}

void ScrollSnap::OnUpdate() {
    if (isDrag) return;
    mPosDelayTime += GetTime().delta;
    if (mPosDelayTime >= kApproachSeconds) {
        mPosDelayTime = 0;
        isDrag = true;
        isRollingLock = false;
    } else if (scrollbar) {
        scrollbar->SetValue(Lerp(scrollbar->Value(), targetPos, kApproachPerFrame));
    }
}

Task<> ScrollSnap::Roll() {
    if (mRolling == isPageRolling::None || SIZE == 0) co_return;
    const int last = SIZE - 1;
    int step = 1;
    while (true) {
        co_await Seconds(kRollSeconds);
        // A locked round is skipped whole, so the next try comes five seconds later.
        if (isRollingLock) continue;
        // The user may have gone to the last page while step is still 1: of three pages, 2 + 1 is
        // clamped to 2, and the way back begins with the next round.
        const int page = std::clamp(targetIndex + step, 0, last);
        if (page == (step > 0 ? last : 0)) step = -step;
        GoTo(page);
    }
}

}  // namespace quillmere::ui
