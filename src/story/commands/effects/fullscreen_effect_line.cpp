/*
 * Two story lines that hand their rows to an EffectRoster. Starting a row reads color and speed
 * from its effect cell, lets the roster bring the named effects to life and only then runs the
 * base start. Ending a row retires what the next row's cell does not name, without waiting for the
 * deaths, so an effect named by both rows plays on across the change.
 */
#include "story/commands/effects/fullscreen_effect_line.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "story/commands/effects/effect_cell.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

/// The effect area is laid out for a 9:16 portrait screen.
constexpr float kReferenceAspect = 0.5625f;

}  // namespace

QM_COMPONENT(FullscreenEffectLine);

void FullscreenEffectLine::Describe(Schema<FullscreenEffectLine>& s) {
    s.Base<StoryEvent>();
}

void FullscreenEffectLine::Initialize() {
    // Stretched along whichever side of the real screen is relatively longer.
    const Vec2 screen = Screen::Size();
    const float aspect = screen.x / screen.y;
    // A 1080 by 1920 screen has an aspect of 0.5625 and keeps a scale of 1 by 1. A square one
    // gives 1 / 0.5625, about 1.78, across and 1 upright. Neither side goes below 1.
    GetObject().GetTransform().SetLocalScale(
        {std::max(1.0f, aspect / kReferenceAspect), std::max(1.0f, kReferenceAspect / aspect)});
    UGUIUtil::RefreshShader(GetObject(), true);
}

Task<> FullscreenEffectLine::StartEventCoroutine(ScriptRow row) {
    const EffectArguments args = GetEffectArguments(row->ETC);
    _color = args.color;
    _speed = args.speed;
    co_await mEffects.Start(row->ETC, _color, _speed);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> FullscreenEffectLine::EndEventCoroutine(ScriptRow nextRow) {
    mEffects.Retire(nextRow->ETC);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

QM_COMPONENT(ParticleEffectLine);

void ParticleEffectLine::Describe(Schema<ParticleEffectLine>& s) {
    s.Base<StoryEvent>();
}

Task<> ParticleEffectLine::StartEventCoroutine(ScriptRow row) {
    const EffectArguments args = GetEffectArguments(row->ETC);
    _color = args.color;
    _speed = args.speed;
    co_await mEffects.Start(row->ETC, _color, _speed);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> ParticleEffectLine::EndEventCoroutine(ScriptRow nextRow) {
    mEffects.Retire(nextRow->ETC);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
