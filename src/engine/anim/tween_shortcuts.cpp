/*
 * Builds the ready-made tweens for transforms, graphics, sprites and materials, and the general
 * TweenValue and DelayedCall. Drive packs a typed goal, getter and setter into the four-channel
 * form that the state works in; Access, Place, PlaceAxis and Between are layers over it for
 * different owners. Nothing is read or written at the call itself: the getter runs when the tween
 * begins, after its delay, and the setter as it plays.
 */
#include "engine/anim/tween_state.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"

namespace quillmere::engine {
namespace {

using detail::TweenState;
using State = std::shared_ptr<TweenState>;

// Undoes TweenChannels. A float comes from x and a colour from all four; a Vec2 or Vec3 keeps its
// leading channels and drops the rest, which were filled with 0.
template <class T>
T FromChannels(Vec4 channels) {
    if constexpr (std::same_as<T, Color>) {
        return {channels.r, channels.g, channels.b, channels.a};
    } else if constexpr (std::same_as<T, float>) {
        return channels.x;
    } else {
        return T(channels);
    }
}

// T comes from the goal and decides what type the setter is handed.
template <class T>
State Drive(const Tracked& target, T to, float seconds, auto get, auto set) {
    State tween = TweenState::Start(target, seconds);
    tween->goal = TweenChannels(to).channels;
    tween->get = [get] { return TweenChannels(get()).channels; };
    tween->set = [set](Vec4 channels) { set(FromChannels<T>(channels)); };
    return tween;
}

/// A getter and setter pair of an object or a component.
template <class Owner, class T>
struct Accessor {
    T (Owner::*get)() const;
    void (Owner::*set)(T);
};

constexpr Accessor<Transform, Vec2> kAnchored{&Transform::AnchoredPosition,
                                              &Transform::SetAnchoredPosition};
constexpr Accessor<Transform, Vec2> kLocal{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Accessor<Transform, Vec2> kWorld{&Transform::WorldPosition, &Transform::SetWorldPosition};
constexpr Accessor<Transform, Vec2> kScale{&Transform::LocalScale, &Transform::SetLocalScale};
constexpr Accessor<Transform, float> kRotation{&Transform::Rotation, &Transform::SetRotation};

// The tween never touches `owner` once `target` is gone, so a plain reference will do.
template <class Owner, class T>
State Access(const Tracked& target, Owner& owner, Accessor<Owner, T> access, T to, float seconds) {
    return Drive(
        target, to, seconds, [&owner, access] { return (owner.*access.get)(); },
        [&owner, access](T value) { (owner.*access.set)(value); });
}

template <class T>
State Place(Placed what, Accessor<Transform, T> access, T to, float seconds) {
    return Access(what.object, what.object.GetTransform(), access, to, seconds);
}

Tween PlaceAxis(Placed what, Accessor<Transform, Vec2> access, int axis, float to, float seconds) {
    Transform& transform = what.object.GetTransform();
    const auto get = [&transform, access, axis] { return (transform.*access.get)()[axis]; };
    return Tween(Drive(what.object, to, seconds, get, [&transform, access, axis](float part) {
        // The whole vector is read again at each step: with (3, 7) now, part 5 on axis 0 writes
        // (5, 7). So an X and a Y tween can run together, where a vector kept from the start would
        // undo the other's change.
        Vec2 whole = (transform.*access.get)();
        whole[axis] = part;
        (transform.*access.set)(whole);
    }));
}

// The getter returns the fixed `from`, so nothing is read from the target, and a restart begins
// there again.
template <class T>
Tween Between(const Tracked& target, T from, T to, float seconds, std::function<void(T)> set) {
    return Tween(Drive(target, to, seconds, [from] { return from; }, std::move(set)));
}

}  // namespace

// The setter is first called when the delay is over; until then `from` is not shown.
Tween TweenValue(const Tracked& target, float from, float to, float seconds,
                 std::function<void(float)> set) {
    return Between(target, from, to, seconds, std::move(set));
}

Tween TweenValue(const Tracked& target, Vec2 from, Vec2 to, float seconds,
                 std::function<void(Vec2)> set) {
    return Between(target, from, to, seconds, std::move(set));
}

Tween TweenValue(const Tracked& target, Color from, Color to, float seconds,
                 std::function<void(Color)> set) {
    return Between(target, from, to, seconds, std::move(set));
}

// The getter runs at most once, in Begin or an earlier From; restarts reuse what it gave.
Tween TweenValue(const Tracked& target, std::function<float()> get, float to, float seconds,
                 std::function<void(float)> set) {
    return Tween(Drive(target, to, seconds, std::move(get), std::move(set)));
}

// With no setter and no members it only counts time. The wait is the duration, not a delay, so
// onStart fires at its beginning. A later OnComplete on the handle replaces the callback.
Tween DelayedCall(const Tracked& target, float seconds, Tween::Callback callback) {
    return Tween(TweenState::Start(target, seconds)).OnComplete(std::move(callback));
}

Tween TweenAnchoredPosition(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, kAnchored, to, seconds));
}

Tween TweenAnchoredX(Placed what, float to, float seconds) {
    return PlaceAxis(what, kAnchored, 0, to, seconds);
}

Tween TweenAnchoredY(Placed what, float to, float seconds) {
    return PlaceAxis(what, kAnchored, 1, to, seconds);
}

Tween TweenLocalPosition(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, kLocal, to, seconds));
}

Tween TweenLocalX(Placed what, float to, float seconds) {
    return PlaceAxis(what, kLocal, 0, to, seconds);
}

Tween TweenLocalY(Placed what, float to, float seconds) {
    return PlaceAxis(what, kLocal, 1, to, seconds);
}

Tween TweenWorldPosition(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, kWorld, to, seconds));
}

Tween TweenWorldX(Placed what, float to, float seconds) {
    return PlaceAxis(what, kWorld, 0, to, seconds);
}

Tween TweenWorldY(Placed what, float to, float seconds) {
    return PlaceAxis(what, kWorld, 1, to, seconds);
}

Tween TweenScale(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, kScale, to, seconds));
}

// Each axis starts from its own scale: (1, 2) to 3 is at (2, 2.5) halfway through a linear ease.
Tween TweenScale(Placed what, float to, float seconds) {
    return TweenScale(what, Vec2(to), seconds);
}

Tween TweenScaleX(Placed what, float to, float seconds) {
    return PlaceAxis(what, kScale, 0, to, seconds);
}

Tween TweenScaleY(Placed what, float to, float seconds) {
    return PlaceAxis(what, kScale, 1, to, seconds);
}

// Takes no shortest way: from 350 to 10 it turns back through 340 degrees.
Tween TweenRotation(Placed what, float degrees, float seconds) {
    return Tween(Place(what, kRotation, degrees, seconds));
}

Tween TweenAngles(Placed what, Vec3 degrees, float seconds) {
    // The accessor in braces takes no part in deduction, so T comes from the goal and has to match
    // the getter's type exactly.
    return Tween(Place(what, {&Transform::Angles, &Transform::SetAngles}, degrees, seconds));
}

Tween TweenSizeDelta(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, {&Transform::SizeDelta, &Transform::SetSizeDelta}, to, seconds));
}

Tween TweenAnchorMin(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, {&Transform::AnchorMin, &Transform::SetAnchorMin}, to, seconds));
}

Tween TweenAnchorMax(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, {&Transform::AnchorMax, &Transform::SetAnchorMax}, to, seconds));
}

Tween TweenPivot(Placed what, Vec2 to, float seconds) {
    return Tween(Place(what, {&Transform::Pivot, &Transform::SetPivot}, to, seconds));
}

// Owner and target are both the component, so KillTweens has to be given the component to find
// this tween.
Tween TweenFade(Ref<CanvasGroup> group, float alpha, float seconds) {
    return Tween(
        Access(*group, *group, {&CanvasGroup::Alpha, &CanvasGroup::SetAlpha}, alpha, seconds));
}

Tween TweenFade(Ref<Graphic> graphic, float alpha, float seconds) {
    return Tween(Access(*graphic, *graphic, {&Graphic::Alpha, &Graphic::SetAlpha}, alpha, seconds));
}

// Alpha is put into the colour of the moment, so changes to red, green and blue survive. A
// TweenColor on the same sprite writes alpha as well, and the later made of the two wins each
// frame.
Tween TweenFade(Ref<SpriteRenderer> sprite, float alpha, float seconds) {
    return TweenValue(
        *sprite, [sprite] { return sprite->GetColor().a; }, alpha, seconds,
        [sprite](float value) { sprite->SetColor(sprite->GetColor().WithAlpha(value)); });
}

// Alpha is part of the goal: a colour with alpha 1 makes a faded graphic opaque.
Tween TweenColor(Ref<Graphic> graphic, Color to, float seconds) {
    return Tween(Access(*graphic, *graphic, {&Graphic::GetColor, &Graphic::SetColor}, to, seconds));
}

Tween TweenColor(Ref<SpriteRenderer> sprite, Color to, float seconds) {
    return Tween(Access(*sprite, *sprite, {&SpriteRenderer::GetColor, &SpriteRenderer::SetColor},
                        to, seconds));
}

Tween TweenFill(Ref<Image> image, float amount, float seconds) {
    return Tween(
        Access(*image, *image, {&Image::FillAmount, &Image::SetFillAmount}, amount, seconds));
}

Tween TweenMaterialFloat(const Tracked& target, std::shared_ptr<Material> material,
                         std::string name, float to, float seconds) {
    // Checked before Drive, so a bad call leaves no tween on the list.
    if (!material) throw NoneError("no material to tween " + name + " on");
    // The lambdas hold copies that keep the material and the name alive until the state is
    // released; the target only bounds the tween's life.
    return Tween(Drive(
        target, to, seconds, [=] { return material->GetFloat(name); },
        [=](float value) { material->SetFloat(name, value); }));
}

Tween TweenMaterialColor(const Tracked& target, std::shared_ptr<Material> material,
                         std::string name, Color to, float seconds) {
    if (!material) throw NoneError("no material to tween " + name + " on");
    return Tween(Drive(
        target, to, seconds, [=] { return material->GetColor(name); },
        [=](Color value) { material->SetColor(name, value); }));
}

}  // namespace quillmere::engine
