/*
 * Eases a row of items so that the selected one comes to the middle, and scales each by its
 * distance from there. Init lines the items up and sizes the arrays kept per item. OnFixedUpdate
 * then reads the swipe, scales the items, turns the selection if the swipe is long enough, and
 * moves the content unless a drag holds it. Swipes and buttons go through MoveSelection, which
 * mSnapFlag blocks until the content is close to its target.
 */
#include "ui/scroll/ugui_scale_snap_scrolling.h"

#include "engine/canvas/button.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

using namespace engine;

namespace {

// An item closer to the middle than this can be clicked and is reported through onSnap.
constexpr float kNearTheMiddle = 200;
constexpr float kArrivedWithin = 10;
constexpr float kScaleRate = 8;
constexpr float kApproachRate = 6;

}  // namespace

QM_COMPONENT(UGUIScaleSnapScrolling);

void UGUIScaleSnapScrolling::Describe(Schema<UGUIScaleSnapScrolling>& s) {
    QM_FIELD(onSnap);
    QM_FIELD(mInitByUser);
    QM_FIELD(mDragLength);
    QM_FIELD(mMinScale);
    QM_FIELD(mMaxScale);
    QM_FIELD(mListItemOffset);
    QM_FIELD(mPlusScale);
    QM_FIELD(mPlusScaleSum);
    QM_FIELD(PrevButton);
    QM_FIELD(NextButton);
    QM_METHOD(NextItem);
    QM_METHOD(PrevItem);
    QM_METHOD(SetItemNum);
}

void UGUIScaleSnapScrolling::OnCreate() {
    if (!mInitByUser) Init();
}

void UGUIScaleSnapScrolling::SetInspectorParam(float minScale, float maxScale, float listItemOffset,
                                               float plusScale, float plusScaleSum,
                                               Ref<Object> prevButton, Ref<Object> nextButton) {
    // The scales count from the next fixed step, but a new listItemOffset spaces the row only at
    // the next Init.
    mMinScale = minScale;
    mMaxScale = maxScale;
    mListItemOffset = listItemOffset;
    mPlusScale = plusScale;
    mPlusScaleSum = plusScaleSum;
    PrevButton = std::move(prevButton);
    NextButton = std::move(nextButton);
}

void UGUIScaleSnapScrolling::Init() {
    const auto view = GetComponent<ScrollView>();
    if (!view || !view->Content()) return;
    view->SetInertia(false);
    mContent = view->Content();
    mContentItems = mContent->Children();
    // A repeated Init may find fewer items: index 7 with five items left becomes 4, and with none
    // it becomes 0.
    mElNum = std::min(mElNum, std::max(ItemCount() - 1, 0));
    LineUpItems();
    mContent->GetTransform().SetAnchoredPosition({0.0001f, 0});
    mItemsScale.assign(mContentItems.size(), Vec2(1));
    mDistance.assign(mContentItems.size(), 0);
    mDistReposition.assign(mContentItems.size(), 0);
    ConnectButton(NextButton, 1);
    ConnectButton(PrevButton, -1);
    // Set last, because OnFixedUpdate relies on the three arrays having one entry per item.
    mInitFlag = true;
}

void UGUIScaleSnapScrolling::LineUpItems() {
    for (int i = 1; i < ItemCount(); ++i) {
        // The width of the first item counts for the whole row: at 300 wide with an offset of 100,
        // items stand at 0, 400 and 800 if the first is at 0.
        const float pitch = mContentItems[0]->GetTransform().SizeDelta().x + mListItemOffset;
        const float previous = mContentItems[i - 1]->GetTransform().LocalPosition().x;
        Transform& item = mContentItems[i]->GetTransform();
        item.SetLocalPosition({previous + pitch, item.LocalPosition().y});
        item.SetDepth(0);
    }
}

void UGUIScaleSnapScrolling::ConnectButton(const Ref<Object>& holder, int step) {
    const auto button = holder ? holder->GetComponent<Button>() : nullptr;
    if (!button) return;
    button->onClick.Remove(*this);
    button->onClick.Add(*this, [this, step] { MoveSelection(step); });
}

void UGUIScaleSnapScrolling::OnFixedUpdate() {
    if (!mInitFlag || !mContent || mContentItems.empty()) return;
    mSwipe.Read(mIsScrolling);
    ScaleItems();
    const float swipe = mSwipe.mcurrentSwipe.x;
    if (!mSnapFlag && std::abs(swipe) > static_cast<float>(mDragLength)) {
        MoveSelection(swipe < 0 ? 1 : -1);
        // Ending the drag here, before the finger lifts, lets the content start towards the new
        // item in this same step.
        mIsScrolling = false;
    }
    if (!mIsScrolling) ApproachSelection();
}

void UGUIScaleSnapScrolling::ScaleItems() {
    const float blend = glm::smoothstep(0.f, 1.f, Time::kFixedStep * kScaleRate);
    for (int i = 0; i < ItemCount(); ++i) {
        if (!mContentItems[i]) continue;
        Transform& item = mContentItems[i]->GetTransform();
        mDistReposition[i] = mContent->GetTransform().AnchoredPosition().x + item.LocalPosition().x;
        const float distance = mDistance[i] = std::abs(mDistReposition[i]);
        // With the default fields this is 360 / distance. Up to 360 from the middle an item aims
        // for 1 + 0.2 = 1.2, at 400 for 0.9 + 0.2 = 1.1, and from 450 on for 0.8 + 0.2 = 1. A
        // distance of 0 cannot be divided by and takes the maximum.
        const float closeness =
            distance > 0 ? mPlusScaleSum * mListItemOffset / distance : mMaxScale;
        const float scale = glm::clamp(closeness, mMinScale, mMaxScale) + mPlusScale;
        mItemsScale[i] = Lerp(item.LocalScale(), Vec2(scale), blend);
        item.SetLocalScale(mItemsScale[i]);
        SetButtonInteractable(item.GetObject(), distance < kNearTheMiddle, i);
    }
}

void UGUIScaleSnapScrolling::ApproachSelection() {
    if (mElNum >= ItemCount() || !mContentItems[mElNum]) return;
    // An item at 800 within the content is in the middle when the content stands at -800.
    const float target = -mContentItems[mElNum]->GetTransform().AnchoredPosition().x;
    Vec2 position = mContent->GetTransform().AnchoredPosition();
    position.x = Lerp(position.x, target, Time::kFixedStep * kApproachRate);
    mContent->GetTransform().SetAnchoredPosition(position);
    // This only allows the next move; the easing itself goes on in later steps.
    if (std::abs(target - position.x) <= kArrivedWithin) mSnapFlag = false;
}

void UGUIScaleSnapScrolling::MoveSelection(int step) {
    if (mSnapFlag || mContentItems.empty()) return;
    mSnapFlag = true;
    mSwipe.mcurrentSwipe = Vec2(0);
    // Adding the count keeps the sum from going negative: with five items, 0 - 1 + 5 gives 4, and
    // 4 + 1 + 5 gives 0.
    mElNum = (mElNum + step + ItemCount()) % ItemCount();
}

void UGUIScaleSnapScrolling::SetItemNum(int index) {
    // Before Init the list is empty, so no index is accepted. mSnapFlag stays as it is, so a
    // selection made here does not block the buttons while the content glides to it.
    if (index >= 0 && index < ItemCount()) mElNum = index;
}

void UGUIScaleSnapScrolling::CheckDragMove(Vec2 down, Vec2 current) {
    if (mIsScrolling) mSwipe.mcurrentSwipe = current - down;
}

void UGUIScaleSnapScrolling::SetButtonInteractable(Object& item, bool flag, int index) {
    if (const auto button = item.GetComponent<Button>()) button->SetInteractable(flag);
    if (flag) onSnap.Invoke(index);
}

}  // namespace quillmere::ui
