#pragma once

#include <array>

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"

namespace quillmere::ui {

QM_ENUM(ScrollbarVisibility, Permanent, AutoHide, AutoHideAndExpandViewport);

/// The scroll view of the game's lists and pages. It glides further than the plain one, whatever
/// its deceleration rate, and its window can take the place of a hidden bar.
class ScrollRect_New : public engine::ScrollView,
                       public engine::LayoutSource,
                       public engine::LayoutController {
public:
    static void Describe(engine::Schema<ScrollRect_New>& s);

    ScrollRect_New();

    engine::Ref<engine::Object> content() const { return Content(); }
    engine::Object& viewRect() const { return Viewport(); }
    bool hScrollingNeeded() const { return NeedsScrolling(0); }
    bool vScrollingNeeded() const { return NeedsScrolling(1); }
    engine::Vec2 normalizedPosition() const { return NormalizedPosition(); }
    /// 0 is the left end.
    float horizontalNormalizedPosition() const { return HorizontalNormalizedPosition(); }
    /// 1 is the top.
    float verticalNormalizedPosition() const { return VerticalNormalizedPosition(); }
    using ScrollView::SetNormalizedPosition;
    void SetNormalizedPosition(engine::Vec2 position);

    ScrollbarVisibility GetScrollbarVisibility(int axis) const;
    void SetScrollbarVisibility(int axis, ScrollbarVisibility visibility);
    /// The gap between the window and the bar that it makes room for.
    float GetScrollbarSpacing(int axis) const;
    void SetScrollbarSpacing(int axis, float spacing);
    float flexibleWidth() const { return mFlexibleWidth; }
    void SetFlexibleWidth(float share);
    void SetDirty();

    engine::LayoutSizes GetLayoutSizes(int axis) override;
    int LayoutPriority() const override { return -1; }
    void SetLayout(int axis) override;

protected:
    float Glide(float& velocity, float seconds) const override;
    bool AutoHidesBar(int axis) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnLateUpdate() override;

private:
    /// Whether the window makes room for that bar only while it is needed.
    bool ExpandsFor(int barAxis) const;
    /// What that bar takes from the window, across its own direction.
    float RoomFor(int barAxis) const;
    void LayOutWindow();
    void LayOutBars();

    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;
    float mFlexibleWidth = -1;
    /// Which axes needed scrolling when the window was last laid out.
    std::array<bool, 2> mLaidOutToScroll{};
};

/// A scroll view inside another: a drag along an axis that it cannot scroll goes to those above.
class UGUIScrollRect : public ScrollRect_New {
public:
    void OnInitializePotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

private:
    template <class Handler>
    void DoForParents(void (Handler::*method)(engine::PointerEvent&), engine::PointerEvent& event) {
        engine::SendToAncestors(GetObject(), method, event);
    }

    bool routeToParent = false;
};

}  // namespace quillmere::ui
