#include "ui/widgets/toggle_on_off.h"

#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.25f;

Vec2 MarkPosition(bool on) {
    return {on ? 20 : -20, -6};
}

void Show(const Object& object, const std::vector<std::shared_ptr<Sprite>>& sprites, bool on) {
    const auto image = object.GetComponent<Image>();
    if (image && sprites.size() >= 2) image->SetSprite(sprites[on ? 1 : 0]);
}

}  // namespace

QM_COMPONENT(ToggleOnOff);

void ToggleOnOff::Describe(Schema<ToggleOnOff>& s) {
    QM_FIELD(mBgSprites);
    QM_FIELD(mMarkSprites);
    QM_FIELD(Init);
    QM_FIELD(mIsOn);
}

void ToggleOnOff::OnCreate() {
    const auto toggle = GetComponent<Toggle>();
    if (Init && toggle)
        toggle->onValueChanged.Add(*this, [this](bool) { ValueChange(false, false); });
}

void ToggleOnOff::ValueChange(bool viewFlag, bool isOn) {
    if (const auto toggle = GetComponent<Toggle>(); Init && toggle) {
        isOn = toggle->IsOn();
    } else if (isOn == mIsOn) {
        return;
    }
    mIsOn = isOn;

    mSliding.Kill();
    Transform& mark = GetObject().Child(0)->Child(0)->GetTransform();
    mark.SetLocalPosition(MarkPosition(viewFlag ? isOn : !isOn));
    if (viewFlag) return ShowSprites();
    mSliding = TweenLocalPosition(mark, MarkPosition(isOn), kSlideSeconds)
                   .SetUnscaled()
                   .OnComplete(Guard([this] { ShowSprites(); }));
}

void ToggleOnOff::ShowSprites() const {
    const Object& background = *GetObject().Child(0);
    Show(background, mBgSprites, mIsOn);
    Show(*background.Child(0), mMarkSprites, mIsOn);
}

}  // namespace quillmere::ui
