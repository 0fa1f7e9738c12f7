#pragma once

#include <array>

#include "engine/base/enum_names.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Scrollbar;

/// What content does at its edges: passes them freely, springs back, or stops.
QM_ENUM(MovementType, Unrestricted, Elastic, Clamped);

/// A window onto larger content, which is dragged or wheeled and glides on after release. A
/// subclass that overrides a hook calls this class's too.
class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Describe(Schema<ScrollView>& s);

    Ref<Object> Content() const { return mContent; }
    void SetContent(Ref<Object> content) { mContent = std::move(content); }
    /// The window: its own object unless another is set.
    Object& Viewport() const { return mViewport ? *mViewport : GetObject(); }
    void SetViewport(Ref<Object> viewport) { mViewport = std::move(viewport); }
    Ref<Scrollbar> GetScrollbar(int axis) const {
        return axis == 0 ? mHorizontalBar : mVerticalBar;
    }
    void SetScrollbar(int axis, Ref<Scrollbar> bar);

    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool scrolls) { mHorizontal = scrolls; }
    bool Vertical() const { return mVertical; }
    void SetVertical(bool scrolls) { mVertical = scrolls; }
    MovementType GetMovementType() const { return mMovement; }
    void SetMovementType(MovementType type) { mMovement = type; }
    float Elasticity() const { return mElasticity; }
    void SetElasticity(float seconds) { mElasticity = seconds; }
    bool Inertia() const { return mInertia; }
    void SetInertia(bool inertia) { mInertia = inertia; }
    /// The part of its speed that gliding content keeps after one second.
    float DecelerationRate() const { return mDecelerationRate; }
    void SetDecelerationRate(float rate) { mDecelerationRate = rate; }
    /// Units for one notch of the wheel.
    float ScrollSensitivity() const { return mSensitivity; }
    void SetScrollSensitivity(float units) { mSensitivity = units; }

    Vec2 Velocity() const { return mVelocity; }
    void SetVelocity(Vec2 velocity) { mVelocity = velocity; }
    void StopMovement() { mVelocity = Vec2(0); }
    bool IsDragging() const { return mDragging; }
    /// Whether the content is larger than the window.
    bool NeedsScrolling(int axis) const;

    /// 0 shows the content's left or bottom edge, 1 its right or top edge. Setting it runs the
    /// pending layout first.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(int axis, float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// The normalised position, after every visible change.
    BoundEvent<Vec2> onValueChanged;

protected:
    /// Slows `velocity` down by one frame of gliding, and returns the distance covered.
    virtual float Glide(float& velocity, float seconds) const;
    /// Whether that bar shows only while its axis needs scrolling.
    virtual bool AutoHidesBar(int axis) const { return mAutoHideBars; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? mHorizontal : mVertical; }
    /// In the window's space, and never smaller than the window.
    Rect ContentBounds() const;
    /// The shift that would bring the content, moved by `delta`, back to the window's edges.
    Vec2 OffsetToEdges(Vec2 delta) const;
    void MoveContent(Vec2 position);
    void Coast(float seconds);
    void ReportChange();
    void ListenToScrollbar(int axis);
    void UpdateScrollbar(int axis);

    Ref<Object> mContent;
    Ref<Object> mViewport;
    Ref<Scrollbar> mHorizontalBar;
    Ref<Scrollbar> mVerticalBar;
    bool mHorizontal = false;
    bool mVertical = true;
    bool mAutoHideBars = true;
    MovementType mMovement = MovementType::Elastic;
    float mElasticity = 0.1f;
    bool mInertia = true;
    float mDecelerationRate = 0.135f;
    float mSensitivity = 80;

    std::array<Subscription, 2> mBarListeners;
    bool mDragging = false;
    bool mUpdatingBar = false;
    Vec2 mVelocity{0};
    Vec2 mDragStartPointer{0};
    Vec2 mDragStartContent{0};
    Vec2 mLastPosition{0};
    Rect mLastContentBounds;
    Rect mLastViewBounds;
};

}  // namespace quillmere::engine
