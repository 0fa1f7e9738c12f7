/*
 * Runs a particle emitter and turns its particles into quads. Play resets the clock and registers
 * the system for animating; Animate then cuts each step into slices, and Simulate ages, moves and
 * removes particles before it spawns the ones that came due. PopulateMesh rebuilds the quads from
 * the surviving particles once the vertices are marked dirty. The canvas path and ParticleRenderer
 * draw that same mesh, in the object's own space.
 */
#include "engine/anim/particle_system.h"

#include <numbers>

#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// A full swing takes pi seconds, about 3.14.
constexpr float kSwayRadiansASecond = 2;
// Caps both the living particles and the births of one slice, however high mMaxParticles or mRate
// is set.
constexpr int kParticleLimit = 10'000;
// A long step is cut into slices, so that particles are not all born at once.
constexpr float kSlice = 0.05f;
// Together with kSlice this gives full precision up to 5 seconds. Beyond that the slices grow
// instead of multiplying: 10 seconds still make 100 slices, of 0.1 each.
constexpr float kMostSlices = 100;

/// What a particle without a sprite looks like.
struct SoftDot {
    SoftDot() {
        constexpr int kSide = 64;
        Bitmap bitmap(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The half moves the sample to the pixel's centre, and the rest maps the bitmap to
                // -1 to 1. The dot is opaque up to 0.2 from the middle and fades out at 1, so the
                // corners, which lie further out, stay transparent.
                const float distance = glm::length((Vec2(x, y) + 0.5f) / (kSide / 2.f) - 1.f);
                const float alpha = 1 - glm::smoothstep(0.2f, 1.f, distance);
                bitmap.At(x, y) = Color32::From(Color::White().WithAlpha(alpha));
            }
        }
        texture = Texture::FromBitmap(bitmap, "SoftDot");
    }
    std::shared_ptr<Texture> texture;
};

Vec2 Heading(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// A curve without keys counts as 1, which leaves the size or alpha it multiplies as it is.
float OverLife(const Curve& curve, float part) {
    return curve.keys.empty() ? 1 : curve.Evaluate(part);
}

}  // namespace

QM_COMPONENT(ParticleSystem);
QM_COMPONENT(ParticleRenderer);

void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    s.Base<Graphic>();
    s.Field("sprite", &ParticleSystem::mSprite);
    s.Field("additive", &ParticleSystem::mAdditive);
    s.Field("autoPlay", &ParticleSystem::mAutoPlay);
    s.Field("loop", &ParticleSystem::mLoop);
    s.Field("prewarm", &ParticleSystem::mPrewarm);
    s.Field("duration", &ParticleSystem::mDuration);
    s.Field("delay", &ParticleSystem::mDelay);
    s.Field("simulationSpeed", &ParticleSystem::mSimulationSpeed);
    s.Field("rate", &ParticleSystem::mRate);
    s.Field("burst", &ParticleSystem::mBurst);
    s.Field("maxParticles", &ParticleSystem::mMaxParticles);
    s.Field("radius", &ParticleSystem::mRadius);
    s.Field("direction", &ParticleSystem::mDirection);
    s.Field("spread", &ParticleSystem::mSpread);
    s.Field("life", &ParticleSystem::mLife);
    s.Field("speed", &ParticleSystem::mSpeed);
    s.Field("size", &ParticleSystem::mSize);
    s.Field("rotation", &ParticleSystem::mRotation);
    s.Field("spin", &ParticleSystem::mSpin);
    s.Field("colors", &ParticleSystem::mColors);
    s.Field("gravity", &ParticleSystem::mGravity);
    s.Field("drag", &ParticleSystem::mDrag);
    s.Field("sway", &ParticleSystem::mSway);
    s.Field("stretch", &ParticleSystem::mStretch);
    s.Field("sizeOverLife", &ParticleSystem::mSizeOverLife);
    s.Field("alphaOverLife", &ParticleSystem::mAlphaOverLife);
    s.Field("unscaled", &ParticleSystem::mUnscaled);
    // Play and Stop have a parameter, and its default is not part of a member function's type, so
    // wrappers without parameters are registered. They include the children.
    s.Method("Play", &ParticleSystem::PlayFamily);
    s.Method("Stop", &ParticleSystem::StopFamily);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(WithChildren children) {
    if (children == WithChildren::No) return {this};
    // Inactive objects count too: Play leaves mEmitting set on them, and their OnEnable then
    // begins the emission even without mAutoPlay.
    return GetComponentsInChildren<ParticleSystem>(Inactive::Include);
}

void ParticleSystem::Play(WithChildren children) {
    for (const auto& system : Family(children)) system->Begin();
}

void ParticleSystem::Stop(WithChildren children) {
    for (const auto& system : Family(children)) system->mEmitting = false;
}

void ParticleSystem::Clear(WithChildren children) {
    for (const auto& system : Family(children)) {
        system->mParticles.clear();
        // Needed here, since Animate would find no particles before or after its step and leave
        // the old quads in the mesh.
        system->SetVerticesDirty();
    }
}

void ParticleSystem::Begin() {
    mTime = 0;
    mEmitting = true;
    StartAnimating(*this);
}

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (mAutoPlay || mEmitting) Begin();
}

void ParticleSystem::OnDisable() {
    Graphic::OnDisable();
    // This also resets mEmitting, so that enabling the system again starts it only if mAutoPlay is
    // set or Play was called in between.
    Stop(WithChildren::No);
    Clear(WithChildren::No);
}

bool ParticleSystem::Animate(float seconds) {
    seconds *= mSimulationSpeed;
    // Here and not in `Play`, since by now the rectangle has its size.
    if (mPrewarm && mLoop && mTime == 0 && mParticles.empty()) seconds += mDelay + mLife.y;
    // Zero, negative and NaN steps change nothing but still return true, so a simulation speed of
    // 0 pauses the system and does not end it.
    if (!(seconds > 0)) return true;

    const bool hadParticles = !mParticles.empty();
    // A step of 0.12 seconds gives ceil(2.4) = 3 slices of 0.04.
    const float slices = std::min(std::ceil(seconds / kSlice), kMostSlices);
    for (int i = 0; i < static_cast<int>(slices); ++i) Simulate(seconds / slices);
    // Having had particles is enough, because the mesh must also be rebuilt when the last one has
    // just died.
    if (hadParticles || !mParticles.empty()) SetVerticesDirty();
    return IsPlaying();
}

void ParticleSystem::Simulate(float seconds) {
    // Exponential, so that the drag does not depend on the slicing: two halves of a step slow a
    // particle by the same factor as the whole.
    const float slowing = std::exp(-mDrag * seconds);
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + mGravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Comes before the count below, so that the dead make room for new particles at once. Those
    // are spawned last and start at age 0, unmoved by this slice.
    std::erase_if(mParticles,
                  [](const Particle& particle) { return particle.age >= particle.life; });

    // The clock runs on even when nothing is emitted. During the delay both ends are negative,
    // which DueBetween counts as nothing emitted.
    const double from = std::exchange(mTime, mTime + seconds) - mDelay;
    if (!mEmitting) return;
    const int room = std::clamp(mMaxParticles, 0, kParticleLimit) - ParticleCount();
    // Room is negative after the limit was lowered below the current count; then nothing spawns
    // until enough have died.
    for (int due = std::min(DueBetween(from, mTime - mDelay), room); due > 0; --due) Spawn();
    if (!mLoop && mTime - mDelay > mDuration) mEmitting = false;
}

// Takes the difference of two running totals, so fractions of a particle carry over from slice to
// slice. With a rate of 10, a burst of 5 and loops of 1 second, the slice from 0.98 to 1.02 goes
// from 9 + 5 = 14 to 10 + 10 = 20, so 6 are due: one by rate and the second loop's burst.
int ParticleSystem::DueBetween(double from, double to) const {
    // The minimum keeps the division below defined for a duration of 0.
    const double duration = std::max(mDuration, 0.001f);
    const auto emittedBy = [&](double time) {
        time = mLoop ? std::max(time, 0.0) : std::clamp(time, 0.0, duration);
        return std::floor(time * mRate) + std::ceil(time / duration) * mBurst;
    };
    return static_cast<int>(std::clamp<double>(emittedBy(to) - emittedBy(from), 0, kParticleLimit));
}

void ParticleSystem::Spawn() {
    Random& random = World::Current().GetRandom();
    const auto within = [&](Vec2 range) { return random.Range(range.x, range.y); };
    const Rect& area = GetTransform().GetRect();
    const Vec2 point = area.Min() + area.Size() * Vec2{random.Value(), random.Value()};
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    const float distance = mRadius * std::sqrt(random.Value());
    const Vec2 heading = Heading(glm::radians(mDirection + mSpread * (random.Value() - 0.5f)));
    const int color = random.Range(0, static_cast<int>(mColors.size()));
    mParticles.push_back({.position = point + distance * Heading(random.Range(0.f, kTurn)),
                          .velocity = heading * within(mSpeed),
                          .life = std::max(within(mLife), 0.001f),
                          .size = within(mSize),
                          .rotation = within(mRotation),
                          .spin = within(mSpin),
                          .swayPhase = random.Range(0.f, kTurn),
                          .color = mColors.empty() ? Color::White() : mColors[color]});
}

Texture* ParticleSystem::MainTexture() const {
    return (mSprite ? mSprite->GetTexture() : World::Current().Get<SoftDot>().texture).get();
}

void ParticleSystem::PopulateMesh(Mesh& mesh) {
    const Rect uv = mSprite ? mSprite->Uv() : Rect{0, 0, 1, 1};
    // The size is the width and the height follows the sprite: one of 20 by 40 gives (1, 2) at a
    // stretch of 1.
    const Vec2 shape(1, mStretch * (mSprite ? mSprite->Size().y / mSprite->Size().x : 1));
    for (const Particle& particle : mParticles) {
        const float part = particle.age / particle.life;
        // Sway shifts just the drawn position. The simulated one stays free of it, and so does the
        // direction of a stretched particle.
        const float sway = std::sin(particle.swayPhase + particle.age * kSwayRadiansASecond);
        const Vec2 velocity = particle.velocity;
        const float degrees =
            mStretch > 1 ? glm::degrees(std::atan2(-velocity.x, velocity.y)) : particle.rotation;
        const Affine place = Affine::From(particle.position + Vec2(mSway * sway, 0), degrees,
                                          shape * particle.size * OverLife(mSizeOverLife, part));
        Color color = particle.color * GetColor();
        color.a *= OverLife(mAlphaOverLife, part);

        mesh.AddQuad({-0.5f, -0.5f, 1, 1}, uv, Color32::From(color));
        // The quad just added is the last four vertices; the earlier ones are already placed.
        for (Vertex& corner : std::span(mesh.vertices).last(4)) {
            corner.position = place.Point(corner.position);
        }
    }
}

void ParticleSystem::Emit(DrawList& list, const DrawState& state) {
    DrawItem item = MakeItem(state);
    item.mesh = &GetMesh();
    item.additive = mAdditive;
    list.Add(item);
}

void ParticleRenderer::Emit(DrawList& list) {
    const auto system = GetComponent<ParticleSystem>();
    if (!system) return;
    const Affine toUnits = Affine::From(Vec2(0), 0, Vec2(1 / kPixelsPerUnit));
    list.Add({.mesh = &system->GetMesh(),
              .toWorld = GetTransform().LocalToWorld() * toUnits,
              .texture = system->MainTexture(),
              .material = system->GetMaterial().get(),
              .additive = system->IsAdditive()});
}

}  // namespace quillmere::engine
