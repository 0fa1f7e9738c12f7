#pragma once

#include <vector>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "ui/scroll/paging.h"

namespace quillmere::ui {

class ScrollRect_New;

/// Turns the horizontal `ScrollRect_New` on its object into pages: a swipe turns at most one, and
/// the content then glides to it. Hiding it goes back to the first page.
class UGUIScrollSnap final : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<UGUIScrollSnap>& s);

    /// Counts the pages anew, 0.1 s from now. Being shown does the same.
    void Init();
    int CurrentPage() const { return mElNum; }
    bool OnLastPage() const { return mElNum == LastPage(); }

    /// With `ScrollChange` the content also glides there, unless it is being dragged or gliding.
    void NextItem(bool ScrollChange);
    /// Glides back to the first page, unless the content is being dragged or gliding.
    void FirstItem();
    void PrevItem();
    void OnClick_Next();
    void OnClick_Previous();
    /// Makes `page` the current one. The caller positions the scroll view.
    void PageLast(int page);
    void PageNumber(int page) { mMarkers.Show(page); }
    void NextBtnOff();
    void PreviousBtnOff();
    void DataReset();
    void CheckDragMove(engine::Vec2 down, engine::Vec2 current);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    /// The page, after every turn; also after one that had no page to go to.
    engine::BoundEvent<int> onSnap;

private:
    enum class Turn { None, ToNext, ToPrevious };

    void OnEnable() override { Init(); }
    void OnDisable() override;
    void OnFixedUpdate() override;

    engine::Task<> SetUp();
    void CollectPages(engine::Object& content);
    void ConnectButtons();
    /// With fewer than two pages it hides both arrows and returns false.
    bool HasPagesToTurn();
    int LastPage() const { return std::max(static_cast<int>(mContentItems.size()) - 1, 0); }
    void FollowSwipe();
    void StartGlide() { mTouch = mSnap = true; }
    void GlideToPage();
    /// Where the content stands to show a page.
    float ContentXFor(const engine::Object& page) const;

    engine::Ref<engine::Object> PrevButton;
    engine::Ref<engine::Object> NextButton;
    engine::Ref<engine::Object> PrevImage;
    engine::Ref<engine::Object> NextImage;
    engine::Ref<engine::Object> mPageNumber;

    engine::Ref<ScrollRect_New> mScrollRect;
    std::vector<engine::Ref<engine::Object>> mContentItems;
    PageMarkers mMarkers;
    Swipe mSwipe;
    int mElNum = 0;
    /// The page at which the turn sound last played.
    int mCheckNum = 0;
    float mPosDelayTime = 0;
    float mScrollSize = 0;
    bool mInitFlag = false;
    /// Dragged or gliding; with `mSnap`, gliding.
    bool mTouch = false;
    bool mSnap = false;
    /// Which turns this interaction still allows.
    bool Next = true;
    bool Prev = true;
    bool sound = true;
    Turn SwipePos = Turn::None;
};

}  // namespace quillmere::ui
