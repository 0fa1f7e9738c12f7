/*
 * Plays the player's input into the world: each action feeds one event to Input and then steps one
 * frame, so that the world sees a press before its release.
 */
#include "support/engine/pointer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/input.h"
#include "engine/scene/world.h"

namespace quillmere::test {

using engine::Input;
using engine::Vec2;

namespace {

void RunFrame() {
    engine::World::Current().Step(1.f / 60);
}

}  // namespace

Vec2 CentreOf(const engine::Ref<engine::Object>& object) {
    // Brings the layout up to date, so that changes made since the last frame count.
    engine::Canvas::ForceUpdate();
    return engine::ScreenRect(*object).Center();
}

void PressAt(Vec2 point, int finger) {
    Input::Current().FeedPointerDown(point, finger);
    RunFrame();
}

void MoveTo(Vec2 point, int finger) {
    Input::Current().FeedPointerMove(point, finger);
    RunFrame();
}

void ReleaseAt(Vec2 point, int finger) {
    Input::Current().FeedPointerUp(point, finger);
    RunFrame();
}

void Tap(Vec2 point) {
    PressAt(point);
    ReleaseAt(point);
}

void Tap(const engine::Ref<engine::Object>& object) {
    Tap(CentreOf(object));
}

void Drag(Vec2 from, Vec2 to, int frames) {
    PressAt(from);
    // The last step lands exactly on the target. With 10 frames the whole drag takes 12, as press
    // and release add one each.
    for (int i = 1; i <= frames; ++i) MoveTo(engine::Lerp(from, to, float(i) / float(frames)));
    ReleaseAt(to);
}

void Wheel(Vec2 point, float notches) {
    Input::Current().FeedWheel({0, notches}, point);
    RunFrame();
}

void PressBack() {
    Input::Current().FeedBack();
    RunFrame();
}

}  // namespace quillmere::test
