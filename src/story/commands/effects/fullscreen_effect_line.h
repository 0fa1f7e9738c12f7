#pragma once

#include "story/classic/story_event.h"
#include "story/commands/effects/effect_roster.h"

namespace quillmere::commands {

/// Plays the full-screen effects that a row names in its effect cell with "X001". An effect goes
/// on while the rows that follow name it too, and dies with the first that does not.
class FullscreenEffectLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<FullscreenEffectLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Task<> terminateAll(std::function<void()> callback) {
        return mEffects.RetireAll(std::move(callback));
    }
    std::vector<std::string> LiveEffects() const { return mEffects.Names(); }

private:
    engine::Color _color = engine::Color::White();
    float _speed = 1;
    EffectRoster mEffects{
        *this,
        {.code = "X001", .upperCase = true, .overridesClips = true, .hiddenGraphics = false}};
};

/// Plays the particle effects that a row names with "X003": the full-screen line, with names in
/// their own letter case and templates that keep their own machines.
class ParticleEffectLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<ParticleEffectLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Task<> terminateAll(std::function<void()> callback) {
        return mEffects.RetireAll(std::move(callback));
    }
    std::vector<std::string> LiveEffects() const { return mEffects.Names(); }

private:
    engine::Color _color = engine::Color::White();
    float _speed = 1;
    EffectRoster mEffects{
        *this,
        {.code = "X003", .upperCase = false, .overridesClips = false, .hiddenGraphics = true}};
};

}  // namespace quillmere::commands
