/*
 * Switches controls on and off and keeps the members of a group in step. Clicks and both public
 * setters end in `Set`, which changes the flag, lets the group object or turn the others off,
 * updates what is shown and then tells listeners. A toggle is in its group's `mToggles` while it
 * is enabled: `OnEnable` and `SetGroup` join it, `OnDisable` takes it out.
 */
#include "engine/canvas/toggle.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

namespace {

constexpr float kFadeSeconds = 0.1f;

}  // namespace

QM_COMPONENT(Toggle);

void Toggle::Describe(Schema<Toggle>& s) {
    s.Base<Selectable>();
    s.Field("isOn", &Toggle::mIsOn);
    s.Field("graphic", &Toggle::mGraphic);
    s.Field("whenOn", &Toggle::mWhenOn);
    s.Field("whenOff", &Toggle::mWhenOff);
    s.Field("group", &Toggle::mGroup);
    QM_FIELD(onValueChanged);
    QM_METHOD(SetIsOn);
}

Toggle::Toggle() {
    SetPressScale(kUsualPressScale);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (mGroup) std::erase(mGroup->mToggles, Ref(this));
    mGroup = std::move(group);
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
    if (!mGroup) return;
    if (!std::ranges::count(mGroup->mToggles, Ref(this))) mGroup->mToggles.emplace_back(this);
    if (mIsOn && mGroup->IsActiveAndEnabled()) mGroup->SwitchOthersOff(this, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == mIsOn) return;
    // The flag changes before the group is asked, because `AnyTogglesOn` and the nested
    // `Set(false)` calls read it. When A turns on while B is on, B finds A already on and may go
    // off; otherwise B would put itself back on.
    mIsOn = on;
    if (mGroup && mGroup->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last one that is on stays on, and its listeners hear that it was chosen again.
        if (!mGroup->AllowsSwitchOff() && !mGroup->AnyTogglesOn()) mIsOn = true;
        if (mIsOn) mGroup->SwitchOthersOff(this, notify);
    }
    ShowValue(false);
    if (notify) onValueChanged.Invoke(bool{mIsOn});
}

void Toggle::ShowValue(bool instant) {
    if (mGraphic) mGraphic->CrossFadeAlpha(mIsOn ? 1 : 0, instant ? 0 : kFadeSeconds);
    for (const Ref<Object>& shown : mWhenOn) {
        if (shown) shown->SetActive(mIsOn);
    }
    for (const Ref<Object>& shown : mWhenOff) {
        if (shown) shown->SetActive(!mIsOn);
    }
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (AcceptsInput()) SetIsOn(!mIsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup();
    ShowValue(true);
}

void Toggle::OnDisable() {
    if (mGroup) std::erase(mGroup->mToggles, Ref(this));
    Selectable::OnDisable();
}

QM_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(Schema<ToggleGroup>& s) {
    s.Field("allowSwitchOff", &ToggleGroup::mAllowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : mToggles) {
        if (toggle && toggle->IsOn()) return toggle;
    }
    // A screen asks as it is shown, before the toggles under it have been enabled.
    for (const auto& toggle : GetComponentsInChildren<Toggle>()) {
        if (toggle->IsEnabled() && toggle->IsOn() && toggle->mGroup.Get() == this) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Without this loan of permission, `Set` would turn the last toggle straight back on.
    const bool allowed = std::exchange(mAllowSwitchOff, true);
    SwitchOthersOff(nullptr, notify);
    mAllowSwitchOff = allowed;
}

void ToggleGroup::SwitchOthersOff(const Toggle* except, bool notify) {
    // Walks a copy, since a listener may disable a toggle or move it to another group, which edits
    // `mToggles` during the loop.
    for (const auto& toggle : std::vector(mToggles)) {
        if (toggle && toggle.Get() != except) toggle->Set(false, notify);
    }
}

void ToggleGroup::OnStart() {
    if (!mAllowSwitchOff && !mToggles.empty() && !AnyTogglesOn()) mToggles.front()->SetIsOn(true);
}

}  // namespace quillmere::engine
