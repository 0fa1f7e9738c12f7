#pragma once

#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/scene/bound_event.h"

namespace quillmere::engine {

class ToggleGroup;

/// A control that is on or off.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Toggle>& s);

    Toggle();

    bool IsOn() const { return mIsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Ref<ToggleGroup> Group() const { return mGroup; }
    void SetGroup(Ref<ToggleGroup> group);
    /// The graphic that shows only while it is on.
    Ref<Graphic> CheckGraphic() const { return mGraphic; }

    void OnPointerClick(PointerEvent& event) override;

    BoundEvent<bool> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowValue(bool instant);
    void JoinGroup();

    bool mIsOn = false;
    Ref<Graphic> mGraphic;
    /// Shown while the toggle is on, or off: "@A" or "@A,@B".
    std::vector<Ref<Object>> mWhenOn;
    std::vector<Ref<Object>> mWhenOff;
    Ref<ToggleGroup> mGroup;
};

/// Keeps at most one of its enabled toggles on.
class ToggleGroup final : public Component {
public:
    static void Describe(Schema<ToggleGroup>& s);

    bool AllowsSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

    /// The toggle that is on, or none.
    Ref<Toggle> ActiveToggle() const;
    bool AnyTogglesOn() const { return static_cast<bool>(ActiveToggle()); }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    void OnStart() override;
    void SwitchOthersOff(const Toggle* except, bool notify);

    bool mAllowSwitchOff = false;
    std::vector<Ref<Toggle>> mToggles;
};

}  // namespace quillmere::engine
