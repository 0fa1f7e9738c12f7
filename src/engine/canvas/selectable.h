#pragma once

#include <memory>

#include "engine/base/enum_names.h"
#include "engine/canvas/draw_state.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class Graphic;
class Sprite;

QM_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);

/// The tints of a control's states.
struct StateColors {
    static void Describe(Schema<StateColors>& s);

    Color normal;
    Color highlighted;
    Color pressed{0.84f, 0.84f, 0.86f, 1};
    Color selected;
    Color disabled{0.72f, 0.72f, 0.76f, 0.6f};
    float multiplier = 1;
    float fadeDuration = 0.1f;

    /// The multiplier included.
    Color Of(SelectionState state) const;
};

/// Base of the controls: follows the pointer and shows its state. A subclass that overrides a hook
/// or a handler calls this class's too.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DrawModifier {
public:
    QM_NESTED_ENUM(Transition, None, ColorTint, SpriteSwap);

    static void Describe(Schema<Selectable>& s);

    /// Its own flag, whatever the groups above say.
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    /// Its own flag and those of the groups above.
    bool IsInteractable() const;

    /// The graphic that shows the state; the object's own unless another is set.
    Ref<Graphic> TargetGraphic() const;
    void SetTargetGraphic(Ref<Graphic> graphic);
    Transition GetTransition() const { return mTransition; }
    void SetTransition(Transition transition);
    const StateColors& Colors() const { return mColors; }
    void SetColors(const StateColors& colors);
    /// How far it shrinks under the finger. This is only drawn: the transform stays as it is.
    void SetPressScale(float scale) { mPressScale = scale; }

    SelectionState State() const;
    /// Shows the state anew; a group above calls this when it changes.
    void RefreshState(bool instant = false);
    void Select();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void ModifyDrawing(DrawState& state) const override;
    void OnFieldsChanged() override { RefreshState(); }

protected:
    static constexpr float kUsualPressScale = 0.94f;

    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Active, enabled and interactable.
    bool AcceptsInput() const { return IsActiveAndEnabled() && IsInteractable(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> AnimatePress();

    bool mInteractable = true;
    Transition mTransition = Transition::ColorTint;
    Ref<Graphic> mTargetGraphic;
    StateColors mColors;
    std::shared_ptr<Sprite> mPressedSprite;
    std::shared_ptr<Sprite> mDisabledSprite;
    float mPressScale = 1;

    bool mPointerDown = false;
    bool mPointerInside = false;
    bool mSelected = false;
    /// From 0 at rest to 1 when fully pressed.
    float mPressDepth = 0;
    TaskHandle mPressAnimation;
};

}  // namespace quillmere::engine
