#pragma once

#include "engine/anim/clip.h"

namespace quillmere::engine {

/// The layers, states and transitions that an `Animator` runs.
struct Machine {
    struct Parameter {
        enum class Kind { Trigger, Bool, Int };
        std::string name;
        Kind kind;
        int initial = 0;
    };
    struct Condition {
        enum class Test { Equal, NotEqual, Greater, Less };
        std::size_t parameter;
        Test test;
        int value;
    };
    struct Transition {
        /// Empty for any state.
        std::vector<std::size_t> from;
        std::size_t to = 0;
        std::optional<std::size_t> trigger;
        std::vector<Condition> conditions;
        /// Only once the running clip has ended.
        bool waits = false;
    };
    struct State {
        std::string name;
        /// Never none.
        std::shared_ptr<Clip> clip;
    };
    struct Layer {
        std::string name;
        /// Never empty; the layer starts in the first.
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    static constexpr std::string_view kExtensions[] = {".machine"};
    static std::shared_ptr<Machine> Load(AssetFile file);
    /// From the children of a `Machine` or an `Animator` element.
    static std::shared_ptr<Machine> Read(const Markup& element, std::string name);

    std::optional<std::size_t> FindParameter(std::string_view parameterName) const;
    /// Each clip that has a length or does something, once, in the order of the states.
    std::vector<std::shared_ptr<Clip>> Clips() const;
    /// False when no state plays a clip of that name.
    bool ReplaceClip(std::string_view clipName, const std::shared_ptr<Clip>& replacement);

    std::string name;
    /// The machine that this one is a copy of with other clips, or none.
    std::shared_ptr<Machine> base;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

}  // namespace quillmere::engine
