/*
 * Collects the bounds of the active objects below this one in its own space, adds the padding and
 * takes the result as its new rectangle. Enclose walks the tree and makeSizeFit applies what it
 * found, moving the object one way and its direct children the other so that they appear unmoved.
 */
#include "ui/layout/content_size_fit_with_child.h"

#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(ContentSizeFitWithChild);

void ContentSizeFitWithChild::Describe(Schema<ContentSizeFitWithChild>& s) {
    QM_FIELD(padding);
    QM_METHOD(makeSizeFit);
}

void ContentSizeFitWithChild::Enclose(const Object& parent, const Affine& toSelf,
                                      std::optional<Rect>& bounds) const {
    for (const auto& child : parent.RawChildren()) {
        // An inactive child is skipped with everything under it, whereas a camera leaves out only
        // its own rectangle and its children still count.
        if (!child->IsActiveSelf()) continue;
        const Affine childToSelf = toSelf * child->GetTransform().LocalToParent();
        if (!child->GetComponent<Camera>()) {
            const Rect own = childToSelf.Bounds(child->GetTransform().GetRect());
            // The first rectangle found starts the bounds, so the object's origin is not drawn in
            // when nothing lies there.
            const Rect others = bounds.value_or(own);
            bounds = Rect::FromCorners(glm::min(own.Min(), others.Min()),
                                       glm::max(own.Max(), others.Max()));
        }
        Enclose(*child, childToSelf, bounds);
    }
}

void ContentSizeFitWithChild::makeSizeFit() {
    std::optional<Rect> bounds;
    Enclose(GetObject(), Affine{}, bounds);
    if (!bounds) return;

    const Rect box = Rect::FromCorners(bounds->Min() - Vec2(padding.left, padding.bottom),
                                       bounds->Max() + Vec2(padding.right, padding.top));
    Transform& self = GetTransform();
    // The new pivot point, seen from the old one. A box from (-50, -20) of size (200, 100) with a
    // central pivot gives (50, 30): children move by (-50, -30) and an unscaled, unrotated object
    // by (50, 30), which cancels out.
    const Vec2 shift = box.Min() + box.Size() * glm::clamp(self.Pivot(), 0.f, 1.f);

    // Noted first, since a child that is anchored to an edge moves with the size.
    std::vector<std::pair<Ref<Object>, Vec2>> places;
    for (const auto& child : GetObject().Children()) {
        places.emplace_back(child, child->GetTransform().LocalPosition());
    }
    Resize(box.Size());
    for (const auto& [child, place] : places) child->GetTransform().SetLocalPosition(place - shift);
    self.SetLocalPosition(self.LocalPosition() + shift);

    if (const auto group = GetComponentInParent<LayoutGroup>()) group->SetDirty();
}

void ContentSizeFitWithChild::Resize(Vec2 size) {
    const auto target = GetComponent<LayoutElement>();
    if (!target) return GetTransform().SetSizeDelta(size);
    // A negative preferred size is one not in use: with width -1 and height 80, only the height is
    // replaced.
    if (target->PreferredWidth() >= 0) target->SetPreferredWidth(size.x);
    if (target->PreferredHeight() >= 0) target->SetPreferredHeight(size.y);
}

}  // namespace quillmere::ui
