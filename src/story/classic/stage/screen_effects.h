#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Material;
}

namespace quillmere::classic {

/// Shakes the object that it is added to, and then removes itself.
class CameraShake final : public engine::Component {
public:
    /// Starts over from the rest position. `shakeSense` is the reach, in the parent's units.
    void PlayCameraShake(float shakeTime, float shakeSense);

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Task<> Shake();

    engine::Vec2 myLocalPosition{0};
    float mShakeTime = 1;
    float mShakeSense = 0.05f;
    engine::TaskHandle mShaking;
};

/// Twirls the picture of the camera beside it, while it is enabled.
class UlvoTwirl final : public engine::Component {
public:
    void SetTwirlAngle(float value);
    engine::Task<> TwirlAngle(float from, float to, float changeTime);

private:
    void OnEnable() override;
    void OnDisable() override;
    const std::shared_ptr<engine::Material>& TwirlMaterial();

    std::shared_ptr<engine::Material> mat;
};

/// Feeds an animated `size` into the blur of another object's image.
class BlurAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<BlurAnimation>& s);
    void SetSize(float value) { size = value; }

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::Object> mBlurObject;
    std::shared_ptr<engine::Material> mBlurMat;
    float size = 0;
};

/// Feeds an animated `mPosition` into the shine of its own image.
class ShinyAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<ShinyAnimation>& s);

private:
    void OnStart() override;
    void OnUpdate() override;

    std::shared_ptr<engine::Material> mMat;
    float mPosition = 0;
};

}  // namespace quillmere::classic
