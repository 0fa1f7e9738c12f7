/*
 * Turns drags, wheel turns, gliding and scrollbar moves into shifts of the content's anchored
 * position. The pointer handlers move the content as events arrive. The late update then runs the
 * pending layout, shows or hides the bars, coasts or measures the drag's speed, and reports last.
 * OffsetToEdges tells the drag, wheel and coasting steps how far the content has left the window,
 * and the movement type decides what they do about it. Bars are driven from ReportChange and
 * answer through SetNormalizedPosition, with mUpdatingBar keeping the two from chasing each other.
 */
#include "engine/canvas/scroll_view.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

/// Distances below this are rounding noise.
constexpr float kTolerance = 0.01f;

/// How far content shows past an edge when it is pulled `over` past it.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize: in a view of 500, a pull of 100
    // shows about 49.5, and one of 1000 about 262. The sign of `over` is put back at the end.
    return std::copysign((1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize, over);
}

}  // namespace

QM_COMPONENT(ScrollView);

void ScrollView::Describe(Schema<ScrollView>& s) {
    s.Field("content", &ScrollView::mContent);
    s.Field("viewport", &ScrollView::mViewport);
    s.Field("horizontal", &ScrollView::mHorizontal);
    s.Field("vertical", &ScrollView::mVertical);
    s.Field("horizontalBar", &ScrollView::mHorizontalBar);
    s.Field("verticalBar", &ScrollView::mVerticalBar);
    s.Field("autoHideBars", &ScrollView::mAutoHideBars);
    s.Field("movement", &ScrollView::mMovement);
    s.Field("elasticity", &ScrollView::mElasticity);
    s.Field("inertia", &ScrollView::mInertia);
    s.Field("decelerationRate", &ScrollView::mDecelerationRate);
    s.Field("sensitivity", &ScrollView::mSensitivity);
    QM_FIELD(onValueChanged);
}

Rect ScrollView::ContentBounds() const {
    const Transform& view = Viewport().GetTransform();
    if (!mContent) return view.GetRect();
    // Without a detour through world space where it can: that stays exact, and still works while
    // a popup around the view is scaled to nothing.
    const Transform& content = mContent->GetTransform();
    const Affine toView = mContent->RawParent() == &Viewport()
                              ? content.LocalToParent()
                              : view.WorldToLocal() * content.LocalToWorld();
    const Rect bounds = toView.Bounds(content.GetRect());
    const Vec2 missing = glm::max(view.Size() - bounds.Size(), Vec2(0));
    // Content smaller than the window is padded to the window's size, shared out by its pivot.
    // With 300 units of content in a window of 500 and a pivot of 1, all 200 go below, so the top
    // edge stays the one that is aligned.
    const Vec2 min = bounds.Min() - missing * content.Pivot();
    return Rect::FromCorners(min, min + bounds.Size() + missing);
}

bool ScrollView::NeedsScrolling(int axis) const {
    // The bounds are at least as large as the window, so content that fits gives equal sizes; the
    // tolerance keeps rounding from turning a bar on.
    return ContentBounds().Size()[axis] > Viewport().GetTransform().Size()[axis] + kTolerance;
}

Vec2 ScrollView::OffsetToEdges(Vec2 delta) const {
    Vec2 offset(0);
    if (mMovement == MovementType::Unrestricted) return offset;
    const Rect& view = Viewport().GetTransform().GetRect();
    const Rect content = ContentBounds();
    const Vec2 toMin = view.Min() - (content.Min() + delta);
    const Vec2 toMax = view.Max() - (content.Max() + delta);
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        // A gap at the low edge makes toMin negative, one at the high edge makes toMax positive.
        // With a window from 0 to 500 and content from 20 to 1020, they are -20 and -520, so the
        // offset is -20. Both cannot apply at once, as the content is never smaller than the
        // window.
        if (toMin[axis] < -kTolerance) offset[axis] = toMin[axis];
        if (toMax[axis] > kTolerance) offset[axis] = toMax[axis];
    }
    return offset;
}

// Keeps the present coordinate on an axis that does not scroll, so callers may pass a position
// that has changed on both. The content must be set.
void ScrollView::MoveContent(Vec2 position) {
    Transform& content = mContent->GetTransform();
    const Vec2 current = content.AnchoredPosition();
    content.SetAnchoredPosition(
        {mHorizontal ? position.x : current.x, mVertical ? position.y : current.y});
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect& view = Viewport().GetTransform().GetRect();
    const Rect content = ContentBounds();
    Vec2 position;
    for (const int axis : {0, 1}) {
        const float before = view.Min()[axis] - content.Min()[axis];
        const float hidden = content.Size()[axis] - view.Size()[axis];
        // With 250 of 500 hidden units before the window this gives 0.5. Content pulled past an
        // edge gives a value below 0 or above 1. When nothing is hidden there is nothing to divide
        // by, and the answer is one of the ends.
        position[axis] = hidden > kTolerance ? before / hidden : before > kTolerance ? 1 : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
    if (!mContent) return;
    // The sizes read below must include layout changes that are still pending, or the fraction
    // would be taken of an outdated length.
    Layout::Flush();
    const Rect& view = Viewport().GetTransform().GetRect();
    const Rect content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    Vec2 shift(0);
    shift[axis] = view.Min()[axis] - value * hidden - content.Min()[axis];
    // Written as a negation so that a NaN shift returns here too. A request for the present
    // position also ends here and leaves a glide running.
    if (!(std::abs(shift[axis]) > kTolerance)) return;
    Transform& transform = mContent->GetTransform();
    transform.SetAnchoredPosition(transform.AnchoredPosition() + shift);
    mVelocity[axis] = 0;
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (!mContent) return;
    mDragging = true;
    // The pointer and the content are both recorded at the start, and OnDrag measures from these
    // two. Rounding and rubber resistance therefore do not add up from one event to the next.
    mDragStartPointer = ScreenToLocal(Viewport(), event.position);
    mDragStartContent = mContent->GetTransform().AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!mContent || !mDragging) return;
    Vec2 position =
        mDragStartContent + ScreenToLocal(Viewport(), event.position) - mDragStartPointer;
    // OffsetToEdges expects a change from where the content is now, while `position` counts from
    // the start of the drag.
    const Vec2 offset = OffsetToEdges(position - mContent->GetTransform().AnchoredPosition());
    // This puts the content exactly at the edge, where clamped content stays. Elastic content then
    // gets part of the pull back: 100 past the edge of a 500 window ends up about 49.5 past it.
    position += offset;
    if (mMovement == MovementType::Elastic) {
        const Vec2 view = Viewport().GetTransform().Size();
        position -= Vec2(RubberDelta(offset.x, view.x), RubberDelta(offset.y, view.y));
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent&) {
    mDragging = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    // A row that has no use for the wheel must not keep it from the page that the row lies on.
    if (mSensitivity == 0) {
        Bubble(GetObject().Parent(), &ScrollHandler::OnScroll, event);
        return;
    }
    if (!mContent) return;
    Vec2 delta(event.scrollDelta.x, -event.scrollDelta.y);
    if (mHorizontal != mVertical) {
        // With one scrolling axis, the stronger wheel direction drives it, so an ordinary vertical
        // wheel also moves a horizontal row. Both components get the value, and MoveContent drops
        // the one for the locked axis.
        delta = Vec2(std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y);
    }
    delta *= mSensitivity;
    // Only clamped content is stopped here. Elastic content may be wheeled past its edge, and
    // Coast draws it back.
    if (mMovement == MovementType::Clamped) delta += OffsetToEdges(delta);
    MoveContent(mContent->GetTransform().AnchoredPosition() + delta);
}

float ScrollView::Glide(float& velocity, float seconds) const {
    // The power makes the slowdown independent of the frame rate: at a rate of 0.135, two half
    // seconds leave the same speed as one whole second. Since this decay alone would never reach
    // zero, speeds below 1 unit per second are cut off.
    velocity *= std::pow(mDecelerationRate, seconds);
    if (std::abs(velocity) < 1) velocity = 0;
    return velocity * seconds;
}

void ScrollView::Coast(float seconds) {
    const Vec2 offset = OffsetToEdges(Vec2(0));
    if (offset == Vec2(0) && mVelocity == Vec2(0)) return;

    Vec2 step(0);
    for (const int axis : {0, 1}) {
        float& velocity = mVelocity[axis];
        // The spring takes precedence over gliding. It starts from the present velocity, so a
        // fling runs on past the edge before it turns back. The last tenth of a unit is skipped to
        // bring it to rest.
        if (mMovement == MovementType::Elastic && offset[axis] != 0) {
            step[axis] = SmoothDamp(0, offset[axis], velocity, mElasticity, seconds);
            if (std::abs(offset[axis] - step[axis]) < 0.1f) {
                step[axis] = offset[axis];
                velocity = 0;
            }
        } else if (mInertia && Scrolls(axis)) {
            step[axis] = Glide(velocity, seconds);
        } else {
            velocity = 0;
        }
    }
    // The glide may have carried clamped content over the edge within this very step, so the step
    // is cut back before it is applied.
    if (mMovement == MovementType::Clamped) step += OffsetToEdges(step);
    MoveContent(mContent->GetTransform().AnchoredPosition() + step);
}

void ScrollView::OnLateUpdate() {
    if (!mContent) return;
    // Rows that were added this frame count: without them the content would spring back.
    Layout::Flush();
    for (const int axis : {0, 1}) {
        const Ref<Scrollbar> bar = GetScrollbar(axis);
        if (bar && AutoHidesBar(axis)) bar->SetActive(NeedsScrolling(axis));
    }
    const float seconds = GetTime().realDelta;
    if (seconds > 0 && !mDragging) Coast(seconds);
    if (seconds > 0 && mDragging && mInertia) {
        // Needs mLastPosition from the end of the previous update. Blending by ten times the frame
        // time takes about a sixth of the difference at 60 frames a second, so a finger that rests
        // before letting go also loses its fling.
        const Vec2 speed = (mContent->GetTransform().AnchoredPosition() - mLastPosition) / seconds;
        mVelocity = Lerp(mVelocity, speed, seconds * 10);
    }
    ReportChange();
}

void ScrollView::ReportChange() {
    // Stored ahead of the early return, because the drag speed needs it even when nothing visible
    // has changed.
    mLastPosition = mContent->GetTransform().AnchoredPosition();
    const Rect view = Viewport().GetTransform().GetRect();
    const Rect content = ContentBounds();
    if (view == mLastViewBounds && content == mLastContentBounds) return;
    // UpdateScrollbar reads these two, so they must be stored before it is called.
    mLastViewBounds = view;
    mLastContentBounds = content;
    UpdateScrollbar(0);
    UpdateScrollbar(1);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::UpdateScrollbar(int axis) {
    const Ref<Scrollbar> bar = GetScrollbar(axis);
    if (!bar) return;
    const float content = mLastContentBounds.Size()[axis];
    // The handle shrinks while the content is pulled too far: a window of 500 over content of
    // 1000, pulled 50 past its edge, gives 0.45 instead of 0.5.
    const float shown = mLastViewBounds.Size()[axis] - std::abs(OffsetToEdges(Vec2(0))[axis]);
    bar->SetSize(content > 0 ? shown / content : 1);
    // SetValue notifies the bar's listeners, this view among them. The flag keeps the view from
    // taking its own update for a request to scroll.
    mUpdatingBar = true;
    bar->SetValue(NormalizedPosition()[axis]);
    mUpdatingBar = false;
}

void ScrollView::SetScrollbar(int axis, Ref<Scrollbar> bar) {
    Ref<Scrollbar>& slot = axis == 0 ? mHorizontalBar : mVerticalBar;
    // The old bar's subscription goes first, or that bar would go on moving the content. While the
    // view is inactive no new one is made; OnEnable does that later.
    mBarListeners.at(axis).Dispose();
    slot = std::move(bar);
    if (IsActiveAndEnabled()) ListenToScrollbar(axis);
}

void ScrollView::ListenToScrollbar(int axis) {
    const Ref<Scrollbar> bar = GetScrollbar(axis);
    if (!bar) return;
    mBarListeners.at(axis).Dispose();
    mBarListeners.at(axis) = bar->onValueChanged.Add(*this, [this, axis](float value) {
        if (!mUpdatingBar) SetNormalizedPosition(axis, value);
    });
}

void ScrollView::OnEnable() {
    ListenToScrollbar(0);
    ListenToScrollbar(1);
}

void ScrollView::OnDisable() {
    for (Subscription& listener : mBarListeners) listener.Dispose();
    // Drag events that still arrive are then ignored until a new drag begins.
    mDragging = false;
    StopMovement();
}

}  // namespace quillmere::engine
