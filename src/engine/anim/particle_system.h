#pragma once

#include "engine/anim/animated.h"
#include "engine/canvas/graphic.h"
#include "engine/gfx/drawable.h"

namespace quillmere::engine {

class Sprite;

enum class WithChildren { No, Yes };

/// Emits and moves particles in its object's own space. A canvas above it draws them; in the world
/// a `ParticleRenderer` beside it does. Hiding it stops and clears it.
class ParticleSystem final : public Graphic, public Animated {
public:
    static void Describe(Schema<ParticleSystem>& s);
    ParticleSystem() { SetRaycastTarget(false); }

    /// Starts its emission over; particles that are out live on.
    void Play(WithChildren children = WithChildren::Yes);
    /// Ends the emission; particles that are out live on.
    void Stop(WithChildren children = WithChildren::Yes);
    void Clear(WithChildren children = WithChildren::Yes);

    /// It emits, or still has particles.
    bool IsPlaying() const { return IsActiveAndEnabled() && (mEmitting || !mParticles.empty()); }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }
    /// Seconds since `Play`.
    float PlaybackTime() const { return static_cast<float>(mTime); }
    /// How long it emits for, or how long one loop is.
    float Duration() const { return mDuration; }
    bool Loops() const { return mLoop; }

    float SimulationSpeed() const { return mSimulationSpeed; }
    void SetSimulationSpeed(float speed) { mSimulationSpeed = speed; }
    int MaxParticles() const { return mMaxParticles; }
    void SetMaxParticles(int count) { mMaxParticles = count; }

    bool IsAdditive() const { return mAdditive; }
    Texture* MainTexture() const override;
    void Emit(DrawList& list, const DrawState& state) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age, life, size, rotation, spin, swayPhase;
        Color color;
    };

    void OnEnable() override;
    void OnDisable() override;
    bool Animate(float seconds) override;
    void PopulateMesh(Mesh& mesh) override;

    std::vector<Ref<ParticleSystem>> Family(WithChildren children);
    void PlayFamily() { Play(); }
    void StopFamily() { Stop(); }
    void Begin();
    void Simulate(float seconds);
    int DueBetween(double from, double to) const;
    void Spawn();

    std::shared_ptr<Sprite> mSprite;
    bool mAdditive = false;
    bool mAutoPlay = true;
    bool mLoop = true;
    bool mPrewarm = false;
    float mDuration = 1;
    float mDelay = 0;
    float mSimulationSpeed = 1;
    /// Particles a second, and at the start of each loop.
    float mRate = 10;
    int mBurst = 0;
    int mMaxParticles = 500;

    float mRadius = 0;
    float mDirection = 90;
    float mSpread = 360;
    // Each particle takes a value from these ranges.
    Vec2 mLife{1};
    Vec2 mSpeed{100};
    Vec2 mSize{20};
    Vec2 mRotation{0};
    Vec2 mSpin{0};
    std::vector<Color> mColors;

    Vec2 mGravity{0};
    float mDrag = 0;
    /// How far a particle swings from side to side.
    float mSway = 0;
    /// Above 1, a particle is that much taller and points where it is going.
    float mStretch = 1;
    Curve mSizeOverLife;
    Curve mAlphaOverLife;

    std::vector<Particle> mParticles;
    double mTime = 0;
    bool mEmitting = false;
};

/// Draws the particle system on its object in the world, at 100 of its units to one.
class ParticleRenderer final : public Drawable {
public:
    void Emit(DrawList& list) override;
};

}  // namespace quillmere::engine
