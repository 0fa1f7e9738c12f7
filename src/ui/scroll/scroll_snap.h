#pragma once

#include "engine/base/enum_names.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"
#include "ui/scroll/paging.h"

namespace quillmere::engine {
class Scrollbar;
}

namespace quillmere::ui {

/// A pager that works through the scrollbar of the `ScrollRect_New` on its object. A flick turns
/// the page, and it can roll back and forth by itself.
class ScrollSnap final : public engine::Component,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    QM_NESTED_ENUM(isPageRolling, None, Rolling);

    static void Describe(engine::Schema<ScrollSnap>& s);

    int CurrentPage() const { return targetIndex; }
    void MoveNext(bool isReverse);
    void PosReset(int page);
    void PageNumber(int page);
    /// Makes the page nearest to the bar's value the current one, and returns its bar value.
    /// Between two pages, or far past the ends, the current page stays.
    float SetPos();

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    engine::Task<> SetUp();
    engine::Task<> Roll();
    float BarValueOf(int page) const;
    void GoTo(int page);

    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Object> mPageNumber;
    engine::Ref<engine::Object> prevObj;
    engine::Ref<engine::Object> nextObj;
    engine::Color pageDotColor{247 / 255.f, 135 / 255.f, 251 / 255.f, 1};
    isPageRolling mRolling = isPageRolling::None;
    bool mScrollPosReset = false;

    PageMarkers mMarkers;
    engine::TaskHandle mSettingUp;
    engine::TaskHandle mPageRolling;
    bool mIsSetUp = false;
    /// The number of pages.
    int SIZE = 0;
    int targetIndex = 0;
    /// The bar values of the page where the drag began, and of the one being approached.
    float curPos = 0;
    float targetPos = 0;
    float mPosDelayTime = 0;
    /// False only while it approaches `targetPos`.
    bool isDrag = true;
    bool isRollingLock = false;
};

}  // namespace quillmere::ui
