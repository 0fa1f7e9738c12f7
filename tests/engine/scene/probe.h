/*
 * Declares a component that writes down each lifecycle hook it receives and offers one field of
 * many kinds for templates to fill. Hooks go through Note, which then runs the matching handler if
 * a test has set one.
 */
#pragma once

#include "engine/scene/schema.h"

namespace quillmere::test {

/// A component whose hooks a test can watch and fill in.
class SceneProbe : public engine::Component {
public:
    QM_NESTED_ENUM(Mood, Calm, Angry = 7);
    struct Reward {
        static void Describe(engine::Schema<Reward>& s);

        int amount = 0;
        engine::Ref<engine::Object> icon;
    };

    static void Describe(engine::Schema<SceneProbe>& s);

    void Add(int amount) { number += amount; }
    // Called from an event without a value in the template, it receives the object whose event was
    // invoked.
    void Take(engine::Ref<engine::Object> pressed) { other = pressed; }

    // Each name is followed by a blank, as in "create enable ", so tests can compare whole trails
    // or their ends.
    std::string hooks;
    std::function<void()> whenCreated, whenEnabled, whenUpdated, whenDisabled;

    int number = 0;
    std::string text;
    Mood mood = Mood::Calm;
    engine::Color color;
    engine::Ref<engine::Object> other;
    engine::Ref<SceneProbe> peer;
    std::vector<Reward> rewards;
    engine::BoundEvent<> onPress;

private:
    void Note(std::string_view hook, const std::function<void()>& action = {});
    void OnCreate() override { Note("create", whenCreated); }
    void OnEnable() override { Note("enable", whenEnabled); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update", whenUpdated); }
    void OnDisable() override { Note("disable", whenDisabled); }
    void OnDestroy() override { Note("destroy"); }
};

}  // namespace quillmere::test
