/*
 * Builds a state machine from markup: parameters, and layers of states with the transitions
 * between them. `Machine::Read` starts from a copy of the base, if one is named, and
 * `MachineReader` adds to it. Transitions refer to states by index in their layer and to
 * parameters by index in the machine, so both lists only grow during reading.
 */
#include "engine/anim/machine.h"

#include "engine/anim/markup_reading.h"
#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

using Kind = Machine::Parameter::Kind;
using Test = Machine::Condition::Test;

// The order matters: "hp!=3" also contains "=", and would split into "hp!" and "3" if that were
// tried first.
constexpr std::pair<std::string_view, Test> kComparisons[] = {
    {"!=", Test::NotEqual}, {"=", Test::Equal}, {">", Test::Greater}, {"<", Test::Less}};

std::vector<std::string> ListAttribute(const Markup& element, std::string_view name) {
    std::vector<std::string> items;
    for (const std::string& item : Split(AttributeOr(element, name), ',')) {
        if (!IsBlank(item)) items.push_back(Trim(item));
    }
    return items;
}

std::size_t StateIndex(const Machine::Layer& layer, const Markup& at, const std::string& name) {
    const auto state = std::ranges::find(layer.states, name, &Machine::State::name);
    if (state == layer.states.end()) at.place.Fail("there is no state " + name);
    return state - layer.states.begin();
}

class MachineReader {
public:
    explicit MachineReader(Machine& machine) : mMachine(machine) {}

    void Read(const Markup& root) {
        const auto& children = root.children;
        // States right under the root form a layer of their own, read before the named ones
        // wherever they stand.
        if (std::ranges::count(children, "State", &Markup::tag) > 0) ReadLayer(root, "Base Layer");
        for (const Markup& child : children) {
            if (child.tag == "Layer") {
                AllowAttributes(child, {"name"});
                for (const Markup& part : child.children) {
                    if (!IsLayerPart(part)) part.place.Fail("a layer has no " + part.tag);
                }
                ReadLayer(child, RequiredAttribute(child, "name"));
            } else if (child.tag == "Use") {
                const auto clip = RequiredAsset<Clip>(child, RequiredAttribute(child, "clip"));
                const std::string& original = RequiredAttribute(child, "for");
                // Reaches the layers held so far: the base's, the root's and those written above
                // this element. A layer below it keeps its clips.
                if (!mMachine.ReplaceClip(original, clip)) child.place.Fail("no clip " + original);
            } else if (!IsLayerPart(child)) {
                ReadParameter(child);
            }
        }
        // Layers copied from the base count, so a machine that has one may add no states.
        if (mMachine.layers.empty()) root.place.Fail("a machine needs a State");
    }

private:
    static bool IsLayerPart(const Markup& element) {
        return element.tag == "State" || element.tag == "Go";
    }

    // Use declares: a name first met in `on` or `if` is added with the kind it is used as, and a
    // later element of the same name must agree. New parameters go at the end, so the indexes
    // already given out stay good.
    std::size_t Declare(const Markup& at, const std::string& name, Kind kind) {
        auto& parameters = mMachine.parameters;
        const std::size_t index = mMachine.FindParameter(name).value_or(parameters.size());
        if (index == parameters.size()) parameters.push_back({name, kind});
        if (parameters[index].kind != kind) at.place.Fail(name + " is used as two kinds of value");
        return index;
    }

    void ReadParameter(const Markup& element) {
        if (element.tag != "Trigger" && element.tag != "Bool" && element.tag != "Int") {
            element.place.Fail("a machine has no " + element.tag);
        }
        AllowAttributes(element, {"name", "value"});
        const std::string& name = RequiredAttribute(element, "name");
        if (element.tag == "Trigger") {
            Declare(element, name, Kind::Trigger);
            return;
        }
        const bool isBool = element.tag == "Bool";
        const std::size_t index = Declare(element, name, isBool ? Kind::Bool : Kind::Int);
        // Written even when the parameter is known, so a machine can change a start value that it
        // got from its base. Without `value` it becomes false or 0.
        mMachine.parameters[index].initial =
            isBool ? AttributeOr(element, "value", false) : AttributeOr(element, "value", 0);
    }

    void ReadLayer(const Markup& element, std::string name) {
        Machine::Layer layer{std::move(name)};
        for (const Markup& child : element.children) {
            // The layer's states are read before its transitions, because `from`, `to` and `next`
            // may name a state further down.
            if (child.tag == "State") ReadState(child, layer);
        }
        if (layer.states.empty()) element.place.Fail("a layer needs a State");
        for (const Markup& child : element.children) {
            if (child.tag == "Go") {
                AllowAttributes(child, {"from", "to", "on", "if", "wait"});
                ReadTransition(child, RequiredAttribute(child, "to"), layer);
            } else if (child.tag == "State" && (child.Find("on") || child.Find("if"))) {
                // On a state, `on` and `if` describe the way into it, and `next` the way out.
                ReadTransition(child, RequiredAttribute(child, "name"), layer);
            }
        }
        // These come last, so that a way with a condition is tried before them.
        for (const Markup& child : element.children) {
            if (child.tag != "State" || !child.Find("next")) continue;
            layer.transitions.push_back(
                {.from = {StateIndex(layer, child, AttributeOr(child, "name"))},
                 .to = StateIndex(layer, child, AttributeOr(child, "next")),
                 .waits = true});
        }
        mMachine.layers.push_back(std::move(layer));
    }

    void ReadState(const Markup& element, Machine::Layer& layer) {
        AllowAttributes(element, {"name", "clip", "on", "if", "from", "wait", "next", "loop",
                                  "length", "ease", "reverse"});
        const std::string& name = RequiredAttribute(element, "name");
        if (std::ranges::count(layer.states, name, &Machine::State::name) > 0) {
            element.place.Fail("there is already a state " + name);
        }
        if (const auto* clip = element.Find("clip")) {
            AllowAttributes(element, {"name", "clip", "on", "if", "from", "wait", "next"});
            if (!element.children.empty()) element.place.Fail("a state has a clip or tracks");
            mClips.push_back(RequiredAsset<Clip>(element, clip->value));
        } else {
            // Only the clips of states read so far are passed, so `reverse` finds a state above
            // this one; a name further down is looked for as an asset.
            mClips.push_back(Clip::Read(element, name, mClips));
        }
        layer.states.push_back({name, mClips.back()});
    }

    void ReadTransition(const Markup& element, const std::string& to, Machine::Layer& layer) {
        Machine::Transition way{.to = StateIndex(layer, element, to),
                                .waits = AttributeOr(element, "wait", false)};
        for (const std::string& name : ListAttribute(element, "from")) {
            way.from.push_back(StateIndex(layer, element, name));
        }
        for (const std::string& text : ListAttribute(element, "if")) {
            way.conditions.push_back(ReadCondition(element, text));
        }
        const auto triggers = ListAttribute(element, "on");
        if (triggers.empty()) {
            // With neither trigger nor condition nothing else would hold the way back, so it waits
            // whatever `wait` says.
            way.waits = way.waits || way.conditions.empty();
            layer.transitions.push_back(way);
        }
        // One transition per trigger, so "a, b" lets either one start it, with the same
        // conditions.
        for (const std::string& trigger : triggers) {
            way.trigger = Declare(element, trigger, Kind::Trigger);
            layer.transitions.push_back(way);
        }
    }

    Machine::Condition ReadCondition(const Markup& at, const std::string& text) {
        for (const auto& [sign, test] : kComparisons) {
            const auto sides = Split(text, sign);
            if (sides.size() != 2) continue;
            int value = 0;
            ReadAt(at, [&] { ParseValue(sides[1], value); });
            return {Declare(at, Trim(sides[0]), Kind::Int), test, value};
        }
        // Without a comparison the text names a flag: "!open" becomes open Equal 0, and "open"
        // becomes open Equal 1.
        const bool negated = text.starts_with('!');
        return {Declare(at, text.substr(negated), Kind::Bool), Test::Equal, !negated};
    }

    Machine& mMachine;
    // Kept across layers and searched by the clip's name, which for a state with `clip` is the
    // asset's and not the state's. The base's clips are not in it.
    std::vector<std::shared_ptr<Clip>> mClips;
};

}  // namespace

std::shared_ptr<Machine> Machine::Load(AssetFile file) {
    return ReadMarkupFile(file, "Machine", [&](const Markup& root) {
        AllowAttributes(root, {"base"});
        return Read(root, file.name);
    });
}

std::shared_ptr<Machine> Machine::Read(const Markup& element, std::string name) {
    auto machine = std::make_shared<Machine>();
    if (const auto* baseName = element.Find("base")) {
        const auto base = RequiredAsset<Machine>(element, baseName->value);
        *machine = *base;
        // The copy brought along the base's own base and name, so both are set after it. The
        // states still share their clips with the base.
        machine->base = base;
    }
    machine->name = std::move(name);
    MachineReader(*machine).Read(element);
    return machine;
}

std::optional<std::size_t> Machine::FindParameter(std::string_view parameterName) const {
    const auto parameter = std::ranges::find(parameters, parameterName, &Parameter::name);
    if (parameter == parameters.end()) return std::nullopt;
    return parameter - parameters.begin();
}

std::vector<std::shared_ptr<Clip>> Machine::Clips() const {
    std::vector<std::shared_ptr<Clip>> clips;
    for (const Layer& layer : layers) {
        for (const auto& [stateName, clip] : layer.states) {
            // Clips without length, tracks or calls, as a bare state has, are left out. A clip
            // used by several states is listed once, told apart by pointer and not by name.
            const bool isEmpty = clip->length == 0 && clip->tracks.empty() && clip->calls.empty();
            if (!isEmpty && std::ranges::count(clips, clip) == 0) clips.push_back(clip);
        }
    }
    return clips;
}

bool Machine::ReplaceClip(std::string_view clipName, const std::shared_ptr<Clip>& replacement) {
    bool found = false;
    for (Layer& layer : layers) {
        for (State& state : layer.states) {
            // Goes by the clip's present name, so after A was replaced by B, replacing B changes
            // those states too. The base is untouched, since only this machine's pointers move.
            if (state.clip->name != clipName) continue;
            state.clip = replacement;
            found = true;
        }
    }
    return found;
}

}  // namespace quillmere::engine
