/*
 * Describes the probe's fields and methods so that templates can set and call them by name, and
 * records its hooks.
 */
#include "engine/scene/probe.h"

namespace quillmere::test {

QM_COMPONENT(SceneProbe);

void SceneProbe::Reward::Describe(engine::Schema<Reward>& s) {
    QM_FIELD(amount);
    QM_FIELD(icon);
}

void SceneProbe::Describe(engine::Schema<SceneProbe>& s) {
    QM_FIELD(number);
    QM_FIELD(text);
    QM_FIELD(mood);
    QM_FIELD(color);
    QM_FIELD(other);
    QM_FIELD(peer);
    QM_FIELD(rewards);
    QM_FIELD(onPress);
    QM_METHOD(Add);
    QM_METHOD(Take);
}

void SceneProbe::Note(std::string_view hook, const std::function<void()>& action) {
    // Noted before the action runs, so the action already finds its own hook in the trail.
    hooks.append(hook).append(" ");
    if (action) action();
}

}  // namespace quillmere::test
