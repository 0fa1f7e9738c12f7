/*
 * Turns measured sizes into preferred sizes under a limit, either for the element itself or for
 * another one. Two of the components write to an element elsewhere during their own layout pass.
 * The capping element works on itself and repeats its check when it is created, started, resized
 * and laid out, because the answer depends on the extent of its children. The last component
 * switches an element off and, at the end of the frame, on again. For each limit, -1 stands for
 * none.
 */
#include "ui/layout/size_limits.h"

#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(UGUIContentSizeFitter);

void UGUIContentSizeFitter::Describe(Schema<UGUIContentSizeFitter>& s) {
    s.Base<ContentSizeFitter>();
    QM_FIELD(layoutElement);
    QM_FIELD(maxHeight);
}

void UGUIContentSizeFitter::SetLayout(int axis) {
    Transform& transform = GetTransform();
    if ((axis == 0 ? HorizontalFit() : VerticalFit()) != FitMode::Unconstrained) {
        Vec2 anchorMax = transform.AnchorMax();
        // The anchors are brought together before the base class fits the axis, so that the size
        // no longer stretches with the parent's.
        anchorMax[axis] = transform.AnchorMin()[axis];
        transform.SetAnchorMax(anchorMax);
        ContentSizeFitter::SetLayout(axis);
    }
    if (axis == 0 || !layoutElement) return;
    const float height = transform.Size().y;
    // A height of 700 under a limit of 500 hands on 500, and without a limit 700. This happens on
    // the vertical pass even if that axis is not fitted.
    layoutElement->SetPreferredHeight(maxHeight > -1 ? std::min(height, maxHeight) : height);
}

QM_COMPONENT(LayoutMaxSize);

void LayoutMaxSize::Describe(Schema<LayoutMaxSize>& s) {
    s.Base<LayoutElement>();
    QM_FIELD(maxWidth);
    QM_FIELD(maxHeight);
}

void LayoutMaxSize::CalculateLayout(int) {
    UpdateMaxSizes();
    // The children get their new sizes only later in this pass.
    Layout::Observe(*this);
}

void LayoutMaxSize::UpdateMaxSizes() {
    SetPreferredHeight(CappedSize(1, PreferredHeight(), maxHeight));
    SetPreferredWidth(CappedSize(0, PreferredWidth(), maxWidth));
}

// Take a limit of 300. With nothing preferred and a size of 450, the result is 300. On a later
// call, children that span 380 keep it at 300, while children that span only 200 release it to -1.
float LayoutMaxSize::CappedSize(int axis, float preferred, float limit) const {
    if (limit == -1) return preferred;
    if (preferred == -1) return limit < GetTransform().SizeDelta()[axis] ? limit : -1;
    const bool contentIsSmaller = GetObject().ChildCount() > 0 && preferred > ChildrenExtent(axis);
    return contentIsSmaller ? -1 : preferred;
}

// Needs at least one child, which the caller checks; with none, the two starting extremes would be
// subtracted. A child of size 100 at position 50 with its pivot at 0.5 spans 0 to 100.
float LayoutMaxSize::ChildrenExtent(int axis) const {
    float min = std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::lowest();
    for (const auto& child : GetObject().RawChildren()) {
        const Transform& place = child->GetTransform();
        const float size = place.SizeDelta()[axis];
        const float start = place.LocalPosition()[axis] - size * place.Pivot()[axis];
        min = std::min(min, start);
        max = std::max(max, start + size);
    }
    return max - min;
}

void LayoutMaxSize::OnRectChanged() {
    LayoutElement::OnRectChanged();
    if (IsActiveAndEnabled()) UpdateMaxSizes();
}

void LayoutMaxSize::OnDisable() {
    LayoutElement::OnDisable();
    ResetPreferredWidth();
}

QM_COMPONENT(LayoutElementSizeController);

void LayoutElementSizeController::Describe(Schema<LayoutElementSizeController>& s) {
    QM_FIELD(target);
    QM_FIELD(maxWidth);
    QM_FIELD(maxHeight);
}

void LayoutElementSizeController::refreshSize(int axis) {
    const float limit = axis == 0 ? maxWidth : maxHeight;
    if (!target || limit < 0) return;
    // A changed preferred size has the target laid out anew.
    const float size = std::min(limit, GetTransform().Size()[axis]);
    if (axis == 0) {
        target->SetPreferredWidth(size);
    } else {
        target->SetPreferredHeight(size);
    }
}

QM_COMPONENT(RefreshElementLayout);

void RefreshElementLayout::Describe(Schema<RefreshElementLayout>& s) {
    QM_FIELD(element);
}

void RefreshElementLayout::OnEnable() {
    if (!element) element = GetComponent<LayoutElement>();
    if (!element) return;
    // It goes on while hidden, or the element would stay off.
    StartAsync([this]() -> Task<> {
        element->SetEnabled(false);
        co_await EndOfFrame();
        // The element may have been destroyed during the wait, so the reference is tested again.
        if (element) element->SetEnabled(true);
    });
}

}  // namespace quillmere::ui
