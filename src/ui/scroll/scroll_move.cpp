/*
 * Moves a list from one end to the other over a time that a shared manager sets. On start the list
 * is put at its first end, and after a short wait it is measured and, if long enough, set moving.
 * Later showings repeat the movement only if the manager says so.
 */
#include "ui/scroll/scroll_move.h"

#include "engine/scene/schema.h"
#include "ui/scroll/scroll_rect_new.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(ScrollManager);

void ScrollManager::Describe(Schema<ScrollManager>& s) {
    QM_FIELD(scrollMoveStyle);
    QM_FIELD(playTime);
    QM_FIELD(delayTime);
    QM_FIELD(isRepeatMove);
}

QM_COMPONENT(ScrollMove);

void ScrollMove::Describe(Schema<ScrollMove>& s) {
    QM_FIELD(direction);
    QM_FIELD(scroll);
    QM_METHOD(PlayMove);
}

void ScrollMove::Set() {
    const auto timing = ScrollManager::Instance();
    if (!timing || timing->playTime == 0) return;
    if (!scroll) scroll = GetComponent<UGUIScrollRect>();
    if (scroll && scroll->Content()) StartTask(SetUp());
}

void ScrollMove::OnEnable() {
    const auto timing = ScrollManager::Instance();
    // On the first showing `isInit` is still false, which leaves the first movement to `SetUp`,
    // after the measuring.
    if (timing && isInit && timing->isRepeatMove) PlayMove();
}

Task<> ScrollMove::SetUp() {
    ShowProgress(0);
    co_await Seconds(0.1);
    isMove = IsLongEnough();
    PlayMove();
    isInit = true;
}

bool ScrollMove::IsLongEnough() const {
    const Object& content = *scroll->Content();
    // In a view 250 high, four rows of 100 count as 300 and move; three count as 200 and stay.
    float height = 0;
    // The last row does not count: a list that hides only that one is not worth moving.
    for (int i = 0; i + 1 < content.ChildCount(); ++i) {
        height += content.Child(i)->GetTransform().SizeDelta().y;
        if (height > scroll->GetTransform().SizeDelta().y) return true;
    }
    return false;
}

void ScrollMove::PlayMove() {
    if (!isMove) return;
    // Two movements at once would both write the position in each frame.
    mMoving.Stop();
    mMoving = StartTask(Move(ScrollManager::Instance()));
}

Task<> ScrollMove::Move(Ref<ScrollManager> timing) {
    if (!timing || timing->playTime <= 0) co_return;
    ShowProgress(0);
    co_await Seconds(timing->delayTime);
    for (float currentTime = 0; timing && currentTime <= timing->playTime;) {
        ShowProgress(timing->scrollMoveStyle.Evaluate(currentTime / timing->playTime));
        currentTime += GetTime().delta;
        co_await NextFrame();
    }
}

void ScrollMove::ShowProgress(float fraction) {
    using enum ScrollMoveDirection;
    const int axis = direction == LeftToRight || direction == RightToLeft ? 0 : 1;
    const bool rising = direction == BottomToTop || direction == LeftToRight;
    // A vertical position of 1 is the top, so a quarter of the way from top to bottom is 0.75.
    scroll->SetNormalizedPosition(axis, rising ? fraction : 1 - fraction);
}

}  // namespace quillmere::ui
