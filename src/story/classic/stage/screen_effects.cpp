/*
 * Drives four screen effects from components: a camera shake, a twirl pass on a camera, and a blur
 * and a shine on canvas graphics. The shake and the twirl act between OnEnable and OnDisable,
 * which undoes what they changed. The blur and the shine take their own material copy in OnStart
 * and then write an animated field into it on each update.
 */
#include "story/classic/stage/screen_effects.h"

#include "engine/anim/shake.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::classic {

using engine::Task;
using engine::Vec2;

namespace {

constexpr std::string_view kShinePosition = "_ShinyFX_Pos_1";

/// Gives the object's graphic a copy of its material, since a loaded one is shared.
std::shared_ptr<engine::Material> OwnMaterial(engine::Ref<engine::Object> object) {
    // Null when there is no object, graphic or material; the update methods then do nothing.
    const auto graphic = object ? object->GetComponent<engine::Graphic>() : nullptr;
    if (!graphic || !graphic->GetMaterial()) return nullptr;
    graphic->SetMaterial(graphic->GetMaterial()->Clone());
    return graphic->GetMaterial();
}

}  // namespace

QM_COMPONENT(CameraShake);

void CameraShake::OnEnable() {
    // An earlier shake puts the object back first, or its offset would become the rest position.
    for (const auto& other : GetObject().GetComponents<CameraShake>()) {
        if (other.Get() == this) continue;
        other->SetEnabled(false);
        other->DestroyComponent();
    }
    // Must be read before the shake starts, as every offset and every reset is relative to it.
    myLocalPosition = GetTransform().LocalPosition();
    PlayCameraShake(mShakeTime, mShakeSense);
}

void CameraShake::OnDisable() {
    mShaking.Stop();
    GetTransform().SetLocalPosition(myLocalPosition);
}

// While disabled it only stores the values, and OnEnable starts the shake with them later. A
// restart goes back to the rest position first, so offsets never add up.
void CameraShake::PlayCameraShake(float shakeTime, float shakeSense) {
    mShakeTime = shakeTime;
    mShakeSense = shakeSense;
    if (!IsActiveAndEnabled()) return;
    GetTransform().SetLocalPosition(myLocalPosition);
    mShaking.Stop();
    mShaking = StartTask(Shake());
}

Task<> CameraShake::Shake() {
    // With a time of 0.05 and frames of 0.02 it sets offsets at 0, 0.02 and 0.04, then rests. A
    // time of 0 sets none, but the component still removes itself.
    for (float elapsed = 0; elapsed < mShakeTime; elapsed += engine::GetTime().delta) {
        GetTransform().SetLocalPosition(myLocalPosition +
                                        engine::RandomInUnitCircle() * mShakeSense);
        co_await engine::NextFrame();
    }
    GetTransform().SetLocalPosition(myLocalPosition);
    DestroyComponent();
}

QM_COMPONENT(UlvoTwirl);

// Made on first use, because an angle may be set before the component is enabled. The clone keeps
// the angle out of the loaded asset.
const std::shared_ptr<engine::Material>& UlvoTwirl::TwirlMaterial() {
    if (!mat) mat = engine::Assets::Find<engine::Material>("Material/Twirl")->Clone();
    return mat;
}

void UlvoTwirl::OnEnable() {
    GetComponent<engine::Camera>()->SetPostPass(TwirlMaterial());
}

void UlvoTwirl::OnDisable() {
    if (const auto camera = GetComponent<engine::Camera>()) camera->SetPostPass(nullptr);
}

void UlvoTwirl::SetTwirlAngle(float value) {
    TwirlMaterial()->SetFloat("_Angle", value);
}

Task<> UlvoTwirl::TwirlAngle(float from, float to, float changeTime) {
    if (changeTime <= 0) co_return SetTwirlAngle(to);
    // Time is added before the angle is set, so the last pass is clamped to the end value. From 0
    // to 90 in 1 second, with frames of 0.4, it sets 36, 72 and 90.
    for (float elapsed = 0; elapsed <= changeTime;) {
        elapsed += engine::GetTime().delta;
        SetTwirlAngle(from + (to - from) * engine::Clamp01(elapsed / changeTime));
        co_await engine::EndOfFrame();
    }
}

QM_COMPONENT(BlurAnimation);

void BlurAnimation::Describe(engine::Schema<BlurAnimation>& s) {
    QM_FIELD(mBlurObject);
    QM_FIELD(size);
    QM_METHOD(SetSize);
}

void BlurAnimation::OnStart() {
    mBlurMat = OwnMaterial(mBlurObject);
}

void BlurAnimation::OnUpdate() {
    if (mBlurMat) mBlurMat->SetFloat("_Size", size);
}

QM_COMPONENT(ShinyAnimation);

void ShinyAnimation::Describe(engine::Schema<ShinyAnimation>& s) {
    QM_FIELD(mPosition);
}

void ShinyAnimation::OnStart() {
    mMat = OwnMaterial(GetObject());
    // Starts from the material's own value, so the first update does not make the shine jump.
    if (mMat) mPosition = mMat->GetFloat(kShinePosition);
}

void ShinyAnimation::OnUpdate() {
    if (mMat) mMat->SetFloat(kShinePosition, mPosition);
}

}  // namespace quillmere::classic
