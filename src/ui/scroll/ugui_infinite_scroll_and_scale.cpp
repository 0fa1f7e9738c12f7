/*
 * Keeps the items of a scroll view circling by shifting an item one whole ring length when it is
 * too far from the origin of this object. Init stores the items and listens for scrolling; the
 * first scroll event measures the spacing and switches the layout off, and Wrap then checks the
 * items on each event. The order matters, since the spacing can be read only while the items still
 * stand where the layout put them.
 */
#include "ui/scroll/ugui_infinite_scroll_and_scale.h"

#include "core/debug.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

namespace {

/// Items wrap this much later on the positive side, so that none jumps back and forth.
constexpr float kThreshold = 100;

}  // namespace

QM_COMPONENT(UGUIInfiniteScrollAndScale);

void UGUIInfiniteScrollAndScale::Describe(Schema<UGUIInfiniteScrollAndScale>& s) {
    QM_FIELD(InitByUser);
}

void UGUIInfiniteScrollAndScale::OnCreate() {
    if (!InitByUser) Init();
}

void UGUIInfiniteScrollAndScale::Init() {
    _scrollRect = GetComponent<ScrollView>();
    if (!_scrollRect || !_scrollRect->Content()) {
        return Debug::LogError("Endless list " + Name() + ": no scroll view component was found");
    }
    if (_scrollRect->Horizontal() && _scrollRect->Vertical()) {
        Debug::LogError("Endless list " + Name() + ": only one direction is supported");
    }
    // Removing first keeps a repeated Init from leaving two listeners.
    _scrollRect->onValueChanged.Remove(*this);
    _scrollRect->onValueChanged.Add(*this, [this](Vec2 position) { OnScroll(position); });
    _scrollRect->SetMovementType(MovementType::Unrestricted);
    items = _scrollRect->Content()->Children();
    _scrollRect->Content()->GetTransform().SetAnchoredPosition({0.0001f, 0});
}

void UGUIInfiniteScrollAndScale::DisableGridComponents() {
    if (items.size() < 2) return;
    const Vec2 step =
        items[1]->GetTransform().AnchoredPosition() - items[0]->GetTransform().AnchoredPosition();
    // Rows run downwards.
    mRingLength = Vec2(step.x, -step.y) * static_cast<float>(items.size());

    const Object& content = *_scrollRect->Content();
    if (const auto group = content.GetComponent<LayoutGroup>()) group->SetEnabled(false);
    if (const auto fitter = content.GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    _hasDisabledGridComponents = true;
}

void UGUIInfiniteScrollAndScale::OnScroll(Vec2) {
    if (!_hasDisabledGridComponents) DisableGridComponents();
    // With fewer than two items there is no spacing to measure, and nothing is wrapped.
    if (!_hasDisabledGridComponents) return;
    for (const auto& item : items) {
        if (item && _scrollRect->Horizontal()) Wrap(*item, 0);
        if (item && _scrollRect->Vertical()) Wrap(*item, 1);
    }
}

void UGUIInfiniteScrollAndScale::Wrap(Object& item, int axis) {
    Transform& place = item.GetTransform();
    const float seenAt = GetTransform().WorldToLocal().Point(place.WorldPosition())[axis];
    const float margin = mRingLength[axis] / 2;
    const Object& content = *_scrollRect->Content();
    Vec2 position = place.AnchoredPosition();
    // With a ring of 1000 and no scaling, an item seen at 601 goes to -399 and one at -501 goes to
    // 499. Both land between the limits of -500 and 600, so the next event leaves them there.
    if (seenAt > margin + kThreshold) {
        position[axis] -= mRingLength[axis];
        content.Child(content.ChildCount() - 1)->SetAsFirstSibling();
    } else if (seenAt < -margin) {
        position[axis] += mRingLength[axis];
        content.Child(0)->SetAsLastSibling();
    }
    place.SetAnchoredPosition(position);
}

}  // namespace quillmere::ui
