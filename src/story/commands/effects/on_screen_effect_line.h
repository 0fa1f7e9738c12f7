#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/effects/effect_cell.h"

namespace quillmere::engine {
class Animator;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// One effect of the on-screen line: it makes a few pieces from a hidden one, one after another,
/// at random places in the middle of its area.
class OnScreenEffectParent final : public engine::Component {
public:
    static void Describe(engine::Schema<OnScreenEffectParent>& s);

    engine::Task<> Spawn(EffectArguments args);
    /// Lets every piece play its death, and finishes when all are gone.
    engine::Task<> Clear();
    int PieceCount() const { return static_cast<int>(children.size()); }

private:
    struct OnScreenEffect {
        engine::Ref<engine::Object> piece;
        engine::Ref<engine::Animator> animator;
        void Birth() const;
        static engine::Task<> Death(OnScreenEffect effect, std::function<void()> callback);
    };

    void OnCreate() override { Init(); }
    void Init();

    engine::Ref<engine::Object> origin;
    engine::Ref<engine::Object> root;
    engine::Ref<engine::Animator> animator;
    std::vector<OnScreenEffect> children;
};

/// Plays the effects that a row names in its effect cell with "X002". An effect keeps its pieces
/// while the rows that follow name it, written alike, and goes with the first that does not.
class OnScreenEffectLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<OnScreenEffectLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Task<> terminateAll(std::function<void()> callback);
    std::vector<std::string> LiveEffects() const;

private:
    engine::Task<> play(engine::Ref<OnScreenEffectParent> parent, EffectArguments args,
                        std::function<void()> callback);
    engine::Task<> terminate(engine::Ref<OnScreenEffectParent> parent,
                             std::function<void()> callback);

    engine::Color _color = engine::Color::White();
    std::map<std::string, engine::Ref<OnScreenEffectParent>> _effects;
};

}  // namespace quillmere::commands
