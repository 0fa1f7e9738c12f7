/*
 * Marks the world as changed when a group's fields change, and refreshes the controls below it
 * only when the permission it gives them flips.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/canvas/selectable.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

QM_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::mAlpha);
    s.Field("interactable", &CanvasGroup::mInteractable);
    s.Field("blocksRaycasts", &CanvasGroup::mBlocksRaycasts);
    QM_METHOD(SetInteractable);
    QM_METHOD(SetBlocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) {
    // Compares the clamped value, so setting 1.5 on a group at 1 changes nothing.
    if (Clamp01(alpha) == mAlpha) return;
    mAlpha = Clamp01(alpha);
    if (IsActive()) World::MarkChanged();
}

void CanvasGroup::SetInteractable(bool interactable) {
    mInteractable = interactable;
    OnFieldsChanged();
}

void CanvasGroup::OnFieldsChanged() {
    World::MarkChanged();
    // A disabled group forbids nothing, whatever its flag says.
    const bool allows = mInteractable || !IsEnabled();
    if (allows == std::exchange(mAllowedControls, allows)) return;
    for (const auto& control : GetComponentsInChildren<Selectable>()) control->RefreshState();
}

}  // namespace quillmere::engine
