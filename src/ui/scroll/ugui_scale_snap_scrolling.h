#pragma once

#include <vector>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "ui/scroll/paging.h"

namespace quillmere::ui {

/// A carousel on the scroll view of its object: the items stand in a row, the one in the middle
/// is the largest, and the selection wraps around at both ends.
class UGUIScaleSnapScrolling final : public engine::Component,
                                     public engine::BeginDragHandler,
                                     public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<UGUIScaleSnapScrolling>& s);

    void Init();
    /// The buttons are connected by the next `Init`.
    void SetInspectorParam(float minScale, float maxScale, float listItemOffset, float plusScale,
                           float plusScaleSum, engine::Ref<engine::Object> prevButton,
                           engine::Ref<engine::Object> nextButton);

    int CurrentItem() const { return mElNum; }
    /// These two do nothing until the previous move has arrived.
    void NextItem() { MoveSelection(1); }
    void PrevItem() { MoveSelection(-1); }
    void SetItemNum(int index);
    void Scrolling(bool scrolling) { mIsScrolling = scrolling; }
    void CheckDragMove(engine::Vec2 down, engine::Vec2 current);
    void SetButtonInteractable(engine::Object& item, bool flag, int index);

    void OnBeginDrag(engine::PointerEvent&) override { Scrolling(true); }
    void OnEndDrag(engine::PointerEvent&) override { Scrolling(false); }

    /// In every fixed step, for each item that is near the middle.
    engine::BoundEvent<int> onSnap;

private:
    void OnCreate() override;
    /// A drag that is cut short never ends, and would keep the carousel from moving on.
    void OnDisable() override { Scrolling(false); }
    void OnFixedUpdate() override;

    int ItemCount() const { return static_cast<int>(mContentItems.size()); }
    void LineUpItems();
    void ConnectButton(const engine::Ref<engine::Object>& holder, int step);
    void MoveSelection(int step);
    void ScaleItems();
    void ApproachSelection();

    bool mInitByUser = true;
    int mDragLength = 150;
    float mMinScale = 0.8f;
    float mMaxScale = 1;
    float mListItemOffset = 100;
    float mPlusScale = 0.2f;
    float mPlusScaleSum = 3.6f;
    engine::Ref<engine::Object> PrevButton;
    engine::Ref<engine::Object> NextButton;

    engine::Ref<engine::Object> mContent;
    std::vector<engine::Ref<engine::Object>> mContentItems;
    /// Per item, as of the last step: its scale, and its distance from the middle, plain and
    /// signed.
    std::vector<engine::Vec2> mItemsScale;
    std::vector<float> mDistance;
    std::vector<float> mDistReposition;
    bool mInitFlag = false;
    Swipe mSwipe;
    int mElNum = 0;
    bool mIsScrolling = false;
    /// On the way to the selected item.
    bool mSnapFlag = false;
};

}  // namespace quillmere::ui
