/*
 * Turns a value into anchors along a track, and a pointer position back into a value. TrackControl
 * keeps the value and handles the pointer, while its subclasses supply the mapping through ValueAt
 * and ShowValue. A drag goes from screen point to track fraction to value, and then through Set,
 * which constrains, stores, shows and announces it in that order.
 */
#include "engine/canvas/slider.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

void TrackControl::Describe(Schema<TrackControl>& s) {
    s.Base<Selectable>();
    s.Field("value", &TrackControl::mValue);
    s.Field("direction", &TrackControl::mDirection);
    s.Field("handle", &TrackControl::mHandle);
    QM_METHOD(SetValue);
    QM_FIELD(onValueChanged);
}

int TrackControl::Axis() const {
    return mDirection == Direction::LeftToRight || mDirection == Direction::RightToLeft ? 0 : 1;
}

bool TrackControl::IsReversed() const {
    return mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom;
}

const Object& TrackControl::Track() const {
    return mHandle && mHandle->RawParent() ? *mHandle->RawParent() : GetObject();
}

void TrackControl::Set(float value, bool notify) {
    value = Constrain(value);
    // An equal value ends here without an event, which also stops two controls that set each other
    // from going round in circles. A NaN that Constrain lets through is dropped.
    if (value == mValue || std::isnan(value)) return;
    mValue = value;
    ShowValue();
    if (notify) onValueChanged.Invoke(value);
}

void TrackControl::Span(Object& part, float from, float to) const {
    Transform& transform = part.GetTransform();
    Vec2 min = transform.AnchorMin();
    Vec2 max = transform.AnchorMax();
    // A reversed direction mirrors the span: 0 to 0.3 becomes 0.7 to 1. The anchors across the
    // track stay as they are.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    transform.SetAnchors(min, max);
}

void TrackControl::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const Rect handle = mHandle ? ScreenRect(*mHandle) : Rect{};
    const bool grabbed = handle.Contains(event.position);
    // A grabbed handle keeps its distance to the pointer and does not jump. A press beside it
    // brings the handle's middle to the pointer at once.
    mGrabOffset = grabbed ? event.position - handle.Center() : Vec2(0);
    if (!grabbed) OnDrag(event);
}

void TrackControl::OnInitializePotentialDrag(PointerEvent& event) {
    event.useDragThreshold = false;
}

void TrackControl::OnDrag(PointerEvent& event) {
    if (!AcceptsInput()) return;
    const Object& track = Track();
    const Rect& rect = track.GetTransform().GetRect();
    // The grab offset is in screen pixels, so it must come off before the conversion.
    const Vec2 point = ScreenToLocal(track, event.position - mGrabOffset);
    const float fraction = InverseLerp(rect.Min()[Axis()], rect.Max()[Axis()], point[Axis()]);
    SetValue(ValueAt(IsReversed() ? 1 - fraction : fraction));
}

void TrackControl::OnFieldsChanged() {
    Selectable::OnFieldsChanged();
    ShowValue();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    // The value may have been filled in as a field, without passing through Set. It is corrected
    // here without an event.
    mValue = Constrain(mValue);
    ShowValue();
}

QM_COMPONENT(Slider);

void Slider::Describe(Schema<Slider>& s) {
    s.Base<TrackControl>();
    s.Field("fill", &Slider::mFill);
    s.Field("min", &Slider::mMin);
    s.Field("max", &Slider::mMax);
    s.Field("wholeNumbers", &Slider::mWholeNumbers);
    s.Method("SetMaxValue", &Slider::SetMaxValue);
}

void Slider::SetRange(float min, float max) {
    mMin = min;
    mMax = max;
    SetValue(Value());
    // SetValue does nothing when the value still fits, yet its fraction has changed: 5 is half of
    // 0 to 10 but a quarter of 0 to 20.
    ShowValue();
}

float Slider::Constrain(float value) const {
    // Should the limits be crossed, the minimum wins.
    value = std::max(mMin, std::min(value, mMax));
    return mWholeNumbers ? std::nearbyint(value) : value;
}

const Object& Slider::Track() const {
    return !Handle() && mFill && mFill->RawParent() ? *mFill->RawParent() : TrackControl::Track();
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    // Both anchors meet at one point, so the handle moves along the track without being stretched
    // over it.
    if (Handle()) Span(*Handle(), fraction, fraction);
    if (!mFill) return;
    const auto image = mFill->GetComponent<Image>();
    if (image && image->GetImageType() == ImageType::Filled) {
        image->SetFillAmount(fraction);
    } else {
        Span(*mFill, 0, fraction);
    }
}

QM_COMPONENT(Scrollbar);

void Scrollbar::Describe(Schema<Scrollbar>& s) {
    s.Base<TrackControl>();
    s.Field("size", &Scrollbar::mSize);
}

void Scrollbar::SetSize(float size) {
    mSize = Clamp01(size);
    ShowValue();
}

float Scrollbar::ValueAt(float fraction) const {
    // The handle's middle can only travel between half its length from either end. At a size of
    // 0.2 that is 0.1 to 0.9, so a fraction of 0.3 gives 0.25. A handle that fills the track has
    // no room to move, and the value stays.
    return mSize < 1 ? InverseLerp(mSize / 2, 1 - mSize / 2, fraction) : Value();
}

void Scrollbar::ShowValue() {
    // Only the display is clamped: at a size of 0.2, a value of 1.04 still shows the handle from
    // 0.8 to 1.
    const float start = Clamp01(Value()) * (1 - mSize);
    if (Handle()) Span(*Handle(), start, start + mSize);
}

}  // namespace quillmere::engine
