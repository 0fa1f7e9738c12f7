/*
 * Provides the layout pass with one source of fixed sizes and two controllers that resize their
 * own rectangle. Setters store a value and mark the object dirty; the resizing waits for
 * `SetLayout`, which runs for the width and then for the height. `ContentSizeFitter` reads what
 * the object's sources have calculated for that axis, while `AspectRatioFitter` works from the
 * present size of its own or its parent's rectangle.
 */
#include "engine/canvas/layout_element.h"

#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(LayoutElement);

void LayoutElement::Describe(Schema<LayoutElement>& s) {
    s.Field("minWidth", &LayoutElement::mMinWidth);
    s.Field("minHeight", &LayoutElement::mMinHeight);
    s.Field("preferredWidth", &LayoutElement::mPreferredWidth);
    s.Field("preferredHeight", &LayoutElement::mPreferredHeight);
    s.Field("flexibleWidth", &LayoutElement::mFlexibleWidth);
    s.Field("flexibleHeight", &LayoutElement::mFlexibleHeight);
    s.Field("ignoreLayout", &LayoutElement::mIgnoreLayout);
}

LayoutSizes LayoutElement::GetLayoutSizes(int axis) {
    return axis == 0 ? LayoutSizes{mMinWidth, mPreferredWidth, mFlexibleWidth}
                     : LayoutSizes{mMinHeight, mPreferredHeight, mFlexibleHeight};
}

QM_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Describe(Schema<ContentSizeFitter>& s) {
    s.Field("horizontal", &ContentSizeFitter::mHorizontal);
    s.Field("vertical", &ContentSizeFitter::mVertical);
}

float ContentSizeFitter::FittedSize(int axis) const {
    const FitMode mode = axis == 0 ? mHorizontal : mVertical;
    if (mode == FitMode::Unconstrained) return GetTransform().Size()[axis];
    const LayoutSizes sizes = Layout::SizesOf(GetObject(), axis);
    return mode == FitMode::MinSize ? sizes.min : sizes.preferred;
}

float ContentSizeFitter::SizeAfterFitting(int axis) const {
    return FittedSize(axis);
}

void ContentSizeFitter::SetLayout(int axis) {
    const float size = FittedSize(axis);
    if (size != GetTransform().Size()[axis]) GetTransform().SetSize(axis, size);
}

QM_COMPONENT(AspectRatioFitter);

void AspectRatioFitter::Describe(Schema<AspectRatioFitter>& s) {
    s.Field("mode", &AspectRatioFitter::mMode);
    s.Field("ratio", &AspectRatioFitter::mRatio);
}

void AspectRatioFitter::SetLayout(int axis) {
    // Written as a negated comparison so that NaN is refused along with zero and negative ratios;
    // infinity is caught by the second test.
    if (!(mRatio > 0) || !std::isfinite(mRatio)) return;
    Transform& transform = GetTransform();
    // Both passes do the same, so that the width follows a height that the second one has set.
    switch (mMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight:
            return transform.SetSize(1, transform.Size().x / mRatio);
        case AspectMode::HeightControlsWidth: {
            const float before = transform.Size().x;
            transform.SetSize(0, transform.Size().y * mRatio);
            // The second pass may find a new height after the widths were settled, so the groups
            // above need another layout. The tolerance keeps mere rounding from queuing one.
            if (axis == 1 && std::abs(transform.Size().x - before) > 0.01f) SetDirty();
            return;
        }
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: return FitToParent();
    }
}

void AspectRatioFitter::FitToParent() {
    const Object* parent = GetObject().RawParent();
    if (!parent) return;
    const Vec2 room = parent->GetTransform().Size();
    // In a parent of 200 by 100 with ratio 1, fitting gives min(200, 100) = 100 and enveloping
    // gives max(200, 100) = 200.
    const float width = mMode == AspectMode::FitInParent ? std::min(room.x, room.y * mRatio)
                                                         : std::max(room.x, room.y * mRatio);
    // Stretched anchors make the rectangle, and so this fitter, hear of the parent's next change.
    Transform& transform = GetTransform();
    transform.SetAnchors(Vec2(0), Vec2(1));
    transform.SetAnchoredPosition(Vec2(0));
    // With stretched anchors the delta is added to the parent's size: fitting 100 by 100 into 200
    // by 100 takes a delta of -100 and 0.
    transform.SetSizeDelta(Vec2(width, width / mRatio) - room);
}

}  // namespace quillmere::engine
