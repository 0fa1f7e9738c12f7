#pragma once

#include "engine/canvas/draw_state.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

/// Fades, disables or lets the pointer through everything at and under its object.
class CanvasGroup final : public Component, public DrawModifier, public RaycastFilter {
public:
    static void Describe(Schema<CanvasGroup>& s);

    /// A group that is faded out still takes the pointer.
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }

    void ModifyDrawing(DrawState& state) const override { state.alpha *= Clamp01(mAlpha); }
    bool IsRaycastLocationValid(Vec2) const override { return mBlocksRaycasts; }
    void OnFieldsChanged() override;

private:
    void OnEnable() override { OnFieldsChanged(); }
    void OnDisable() override { OnFieldsChanged(); }

    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    /// What the controls below were last told.
    bool mAllowedControls = true;
};

}  // namespace quillmere::engine
