/*
 * Extends the plain scroll view with a longer glide and with a window that grows into the place of
 * bars that are not needed. The horizontal layout pass sizes the window and rebuilds the content,
 * and the vertical pass then fits the bars to the result. After each frame's update, a change in
 * which axes need scrolling asks for a new layout. The nested variant decides at the start of a
 * drag whether it or its ancestors get the events, and holds to that until the drag ends.
 */
#include "ui/scroll/scroll_rect_new.h"

#include "engine/canvas/slider.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

namespace {

constexpr float kSpeedKeptAfterASecond = 0.13f;
constexpr float kGlideFactor = 1.7f;

}  // namespace

QM_COMPONENT(ScrollRect_New);

void ScrollRect_New::Describe(Schema<ScrollRect_New>& s) {
    s.Base<ScrollView>();
    s.Field("horizontalScrollbarVisibility", &ScrollRect_New::m_HorizontalScrollbarVisibility);
    s.Field("verticalScrollbarVisibility", &ScrollRect_New::m_VerticalScrollbarVisibility);
    s.Field("horizontalScrollbarSpacing", &ScrollRect_New::m_HorizontalScrollbarSpacing);
    s.Field("verticalScrollbarSpacing", &ScrollRect_New::m_VerticalScrollbarSpacing);
    s.Field("flexibleWidth", &ScrollRect_New::mFlexibleWidth);
}

ScrollRect_New::ScrollRect_New() {
    SetHorizontal(true);
    SetScrollSensitivity(1);
}

void ScrollRect_New::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

ScrollbarVisibility ScrollRect_New::GetScrollbarVisibility(int axis) const {
    return axis == 0 ? m_HorizontalScrollbarVisibility : m_VerticalScrollbarVisibility;
}

void ScrollRect_New::SetScrollbarVisibility(int axis, ScrollbarVisibility visibility) {
    (axis == 0 ? m_HorizontalScrollbarVisibility : m_VerticalScrollbarVisibility) = visibility;
    SetDirty();
}

float ScrollRect_New::GetScrollbarSpacing(int axis) const {
    return axis == 0 ? m_HorizontalScrollbarSpacing : m_VerticalScrollbarSpacing;
}

void ScrollRect_New::SetScrollbarSpacing(int axis, float spacing) {
    (axis == 0 ? m_HorizontalScrollbarSpacing : m_VerticalScrollbarSpacing) = spacing;
    SetDirty();
}

void ScrollRect_New::SetFlexibleWidth(float share) {
    mFlexibleWidth = share;
    SetDirty();
}

void ScrollRect_New::SetDirty() {
    Layout::MarkDirty(GetObject());
}

float ScrollRect_New::Glide(float& velocity, float seconds) const {
    // The power makes the slowdown independent of the frame rate: a speed of 1000 is 130 after a
    // second, in one step or in sixty. The glide factor lengthens only the distance returned, not
    // the stored speed.
    velocity *= std::pow(kSpeedKeptAfterASecond, seconds);
    if (std::abs(velocity) < 1) velocity = 0;
    return velocity * seconds * kGlideFactor;
}

bool ScrollRect_New::AutoHidesBar(int axis) const {
    return GetScrollbarVisibility(axis) != ScrollbarVisibility::Permanent;
}

LayoutSizes ScrollRect_New::GetLayoutSizes(int axis) {
    return {.flexible = axis == 0 ? mFlexibleWidth : -1};
}

bool ScrollRect_New::ExpandsFor(int barAxis) const {
    if (GetScrollbarVisibility(barAxis) != ScrollbarVisibility::AutoHideAndExpandViewport) {
        return false;
    }
    const auto isChild = [this](const Object& part) { return part.RawParent() == &GetObject(); };
    // The layout places the bars by anchors, which are relative to a bar's parent. One bar that
    // lies elsewhere therefore rules out expansion on both axes.
    for (const int axis : {0, 1}) {
        const Ref<Scrollbar> bar = GetScrollbar(axis);
        if (bar && !isChild(bar->GetObject())) return false;
    }
    return Content() && GetScrollbar(barAxis) && isChild(Viewport());
}

float ScrollRect_New::RoomFor(int barAxis) const {
    if (!ExpandsFor(barAxis) || !NeedsScrolling(barAxis)) return 0;
    // A bar is measured across its own direction: a vertical one that is 20 wide with a spacing of
    // -3 takes 17 from the window's width.
    const float thickness = GetScrollbar(barAxis)->GetTransform().Size()[1 - barAxis];
    return thickness + GetScrollbarSpacing(barAxis);
}

void ScrollRect_New::SetLayout(int axis) {
    if (!ExpandsFor(0) && !ExpandsFor(1)) return;
    // The window settles both of its dimensions on the horizontal pass, because the length of the
    // bars depends on which of them are needed once it has its size.
    if (axis == 0) return LayOutWindow();
    LayOutBars();
    mLaidOutToScroll = {hScrollingNeeded(), vScrollingNeeded()};
}

void ScrollRect_New::LayOutWindow() {
    Transform& window = Viewport().GetTransform();
    // The window first fills the whole view, so that the content is measured as if no bar were
    // needed.
    window.SetAnchors(Vec2(0), Vec2(1));
    window.SetOffsets(Vec2(0), Vec2(0));
    // `RoomFor` asks whether the content overflows, so the content needs its size for this width
    // before the question is put.
    Layout::RebuildNow(*Content());

    if (const float room = RoomFor(1); room != 0) {
        window.SetSizeDelta({-room, 0});
        // Narrower content may grow taller.
        Layout::RebuildNow(*Content());
    }
    // Content 300 high fits a window of 300, but a horizontal bar that takes 20 leaves 280, and
    // the vertical bar is needed after all. A width delta of 0 below means that no room was made
    // for it yet.
    window.SetSizeDelta({window.SizeDelta().x, -RoomFor(0)});
    // The height that the horizontal bar took may be what makes the vertical one necessary.
    if (window.SizeDelta().x == 0) window.SetSizeDelta({-RoomFor(1), window.SizeDelta().y});
}

void ScrollRect_New::LayOutBars() {
    for (const int axis : {0, 1}) {
        const Ref<Scrollbar> bar = GetScrollbar(axis);
        const int other = 1 - axis;
        if (!bar || !ExpandsFor(other)) continue;

        // Each bar stops short of the other.
        const auto with = [axis](Vec2 vector, float value) {
            vector[axis] = value;
            return vector;
        };
        Transform& place = bar->GetTransform();
        place.SetAnchors(with(place.AnchorMin(), 0), with(place.AnchorMax(), 1));
        place.SetAnchoredPosition(with(place.AnchoredPosition(), 0));
        // With the anchors at both ends, the size delta is what the bar lacks of the full length:
        // on a side of 400 with 20 taken by the other bar, it is 380 long.
        place.SetSizeDelta(with(place.SizeDelta(), -RoomFor(other)));
    }
}

void ScrollRect_New::OnEnable() {
    ScrollView::OnEnable();
    SetDirty();
}

void ScrollRect_New::OnDisable() {
    ScrollView::OnDisable();
    SetDirty();
}

void ScrollRect_New::OnRectChanged() {
    Layout::MarkResized(GetObject());
}

void ScrollRect_New::OnLateUpdate() {
    ScrollView::OnLateUpdate();
    if (!ExpandsFor(0) && !ExpandsFor(1)) return;
    // Content can come to need a bar, or stop needing one, without this view being laid out. Only
    // a change marks the layout dirty, so an unchanged list causes no rebuild here.
    if (mLaidOutToScroll != std::array{hScrollingNeeded(), vScrollingNeeded()}) SetDirty();
}

QM_COMPONENT(UGUIScrollRect);

void UGUIScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
    // The direction of the drag is not known yet, so both the ancestors and this view are prepared
    // for it.
    DoForParents(&PotentialDragHandler::OnInitializePotentialDrag, event);
    ScrollRect_New::OnInitializePotentialDrag(event);
}

void UGUIScrollRect::OnBeginDrag(PointerEvent& event) {
    const Vec2 moved = glm::abs(event.delta);
    // In a list that scrolls only vertically, a first movement of (8, 3) goes to the ancestors,
    // while (3, 8) and an even (5, 5) stay here.
    routeToParent = (!Horizontal() && moved.x > moved.y) || (!Vertical() && moved.x < moved.y);
    if (routeToParent) return DoForParents(&BeginDragHandler::OnBeginDrag, event);
    ScrollRect_New::OnBeginDrag(event);
}

void UGUIScrollRect::OnDrag(PointerEvent& event) {
    if (routeToParent) return DoForParents(&DragHandler::OnDrag, event);
    ScrollRect_New::OnDrag(event);
}

void UGUIScrollRect::OnEndDrag(PointerEvent& event) {
    // The end goes to whoever got the beginning, and the flag is cleared in the same step.
    if (std::exchange(routeToParent, false)) return DoForParents(&EndDragHandler::OnEndDrag, event);
    ScrollRect_New::OnEndDrag(event);
}

}  // namespace quillmere::ui
