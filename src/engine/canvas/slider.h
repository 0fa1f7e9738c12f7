#pragma once

#include "engine/canvas/selectable.h"
#include "engine/scene/bound_event.h"

namespace quillmere::engine {

/// Base of the controls whose handle runs along a track.
class TrackControl : public Selectable, public DragHandler, public PotentialDragHandler {
public:
    QM_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

    static void Describe(Schema<TrackControl>& s);

    float Value() const { return mValue; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    Ref<Object> Handle() const { return mHandle; }

    void OnPointerDown(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnFieldsChanged() override;

    BoundEvent<float> onValueChanged;

protected:
    virtual float Constrain(float value) const { return value; }
    /// The value that puts the handle's middle at this fraction of the track.
    virtual float ValueAt(float fraction) const = 0;
    virtual void ShowValue() = 0;
    /// The rectangle that the pointer is measured in: the handle's parent.
    virtual const Object& Track() const;

    /// Anchors `part` between two fractions of the track, counted in the control's direction.
    void Span(Object& part, float from, float to) const;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    int Axis() const;
    bool IsReversed() const;

    float mValue = 0;
    Direction mDirection = Direction::LeftToRight;
    Ref<Object> mHandle;
    /// From the handle's middle to where it was grabbed, in screen pixels.
    Vec2 mGrabOffset{0};
};

/// Picks a number from a range, or just shows one as a gauge.
class Slider : public TrackControl {
public:
    static void Describe(Schema<Slider>& s);

    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, mMax); }
    void SetMaxValue(float max) { SetRange(mMin, max); }
    float NormalizedValue() const { return InverseLerp(mMin, mMax, Value()); }
    Ref<Object> FillObject() const { return mFill; }

private:
    float Constrain(float value) const override;
    float ValueAt(float fraction) const override { return Lerp(mMin, mMax, fraction); }
    void ShowValue() override;
    const Object& Track() const override;

    Ref<Object> mFill;
    float mMin = 0;
    float mMax = 1;
    bool mWholeNumbers = false;
};

/// Shows and sets a scroll position. The value passes 0 or 1 while the content is pulled too far.
class Scrollbar : public TrackControl {
public:
    static void Describe(Schema<Scrollbar>& s);

    /// The handle's length, as a fraction of the track.
    float Size() const { return mSize; }
    void SetSize(float size);

private:
    float ValueAt(float fraction) const override;
    void ShowValue() override;

    float mSize = 0.2f;
};

}  // namespace quillmere::engine
