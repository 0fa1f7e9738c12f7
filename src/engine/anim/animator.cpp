/*
 * Runs a state machine with one playhead per layer and parameters shared by all layers. Each step
 * shows opening poses, takes the transitions that are due, plays the layers, and may then drop
 * unused triggers. A clip can reset the animator while it plays, so the loops check the running
 * flag again at every layer. Parameter values are indexed like the machine's declarations and are
 * discarded when the machine changes.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>
#include <limits>

#include "engine/scene/schema.h"

namespace quillmere::engine {
namespace {

// Ends a ring of states that have no length.
constexpr int kMostStatesInAStep = 64;

bool Holds(const Machine::Condition& condition, int value) {
    using Test = Machine::Condition::Test;
    switch (condition.test) {
        case Test::Equal: return value == condition.value;
        case Test::NotEqual: return value != condition.value;
        case Test::Greater: return value > condition.value;
        case Test::Less: return value < condition.value;
    }
    return false;
}

}  // namespace

QM_COMPONENT(Animator);

void Animator::Describe(Schema<Animator>& s) {
    s.Field("machine", &Animator::mMachine);
    s.Field("speed", &Animator::mSpeed);
    s.Field<bool, Animator>("unscaled", &Animator::mUnscaled);
    QM_METHOD(SetTrigger);
    QM_METHOD(ResetTrigger);
    QM_METHOD(Play);
}

void Animator::SetTrigger(const std::string& name) {
    // The value is a rising number: the first trigger set gets 1, the next 2. Nonzero means set,
    // and the smaller number is the older one.
    if (IsActiveAndEnabled()) SetInteger(name, ++mTriggerCount);
}

int Animator::GetInteger(std::string_view name) const {
    const auto parameter = mMachine ? mMachine->FindParameter(name) : std::nullopt;
    return parameter ? ValueOf(*parameter) : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    const auto parameter = mMachine ? mMachine->FindParameter(name) : std::nullopt;
    if (!parameter) return;
    // The first write copies all the declared initial values, so that the other parameters keep
    // theirs. Until then they are read from the machine.
    if (mValues.empty()) {
        for (const auto& declared : mMachine->parameters) mValues.push_back(declared.initial);
    }
    mValues[*parameter] = value;
}

bool Animator::HasParameter(std::string_view name) const {
    return mMachine && mMachine->FindParameter(name);
}

int Animator::ValueOf(std::size_t parameter) const {
    return mValues.empty() ? mMachine->parameters[parameter].initial : mValues[parameter];
}

void Animator::Play(const std::string& state) {
    if (!IsActiveAndEnabled()) return;
    // Makes sure the layers are running before one is entered. Otherwise a later OnEnable would
    // put them back in their first state; when already running, this does nothing.
    OnEnable();
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const auto& states = mMachine->layers[layer].states;
        const auto found = std::ranges::find(states, state, &Machine::State::name);
        if (found != states.end()) return Enter(layer, found - states.begin());
    }
    LogWarning(fmt::format("{} has no state {}", GetObject().Path(), state));
}

int Animator::LayerIndex(std::string_view name) const {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (mMachine->layers[layer].name == name) return layer;
    }
    return -1;
}

AnimatorState Animator::GetState(int layer) const {
    if (!mRunning || layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = mLayers[layer];
    // A transition that is due counts as taken, so its target is reported at time 0 although the
    // layer has not entered it yet.
    const Machine::Transition* due = DueTransition(layer);
    const auto& [name, clip] = mMachine->layers[layer].states[due ? due->to : run.state];
    const double time = due ? 0 : run.playhead.Time();
    return {.name = name,
            .clipName = clip->name,
            .length = clip->length,
            .normalizedTime = clip->length > 0 ? static_cast<float>(time / clip->length) : 1,
            .loop = clip->loop};
}

bool Animator::IsPlaying(int layer) const {
    const AnimatorState state = GetState(layer);
    return state.loop || state.normalizedTime < 1;
}

Wait Animator::Finished(int layer) {
    // The wait also ends when the animator itself is gone.
    return While([self = Ref(this), layer] { return self && self->IsPlaying(layer); });
}

float Animator::ClipLength(std::string_view name) const {
    float length = 0;
    if (!mMachine) return length;
    for (const auto& clip : mMachine->Clips()) {
        if (clip->name == name) length = clip->length;
    }
    return length;
}

void Animator::SetMachine(std::shared_ptr<Machine> machine) {
    // Has to precede the exchange, as the stored values are indexed by the old machine's
    // parameters. It also clears the running flag, without which OnEnable would do nothing.
    Reset();
    mMachine = std::move(machine);
    if (IsActiveAndEnabled()) OnEnable();
}

void Animator::OverrideClip(std::string_view name, const std::shared_ptr<Clip>& replacement) {
    if (!mMachine || !replacement) return;
    // The machine may be shared, so the replacement goes into a copy. If no clip has that name,
    // the copy is dropped and the current states play on.
    auto copy = std::make_shared<Machine>(*mMachine);
    if (copy->ReplaceClip(name, replacement)) SetMachine(std::move(copy));
}

void Animator::OnEnable() {
    // The machine is tested first, so that an animator without one is not marked as running and
    // can still start later.
    if (!mMachine || std::exchange(mRunning, true)) return;
    mLayers.resize(std::max(mLayers.size(), mMachine->layers.size()));
    // The first state listed in a layer is the one it starts in.
    for (int layer = 0; layer < LayerCount(); ++layer) Enter(layer, 0);
    StartAnimating(*this);
}

void Animator::Reset() {
    // Also ends a step that is under way, when a clip has caused this call.
    mRunning = false;
    mValues.clear();
    for (LayerRun& run : mLayers) run.playhead.Stop();
}

void Animator::Enter(std::size_t layer, std::size_t state) {
    mLayers[layer].state = state;
    mLayers[layer].playhead.Start(mMachine->layers[layer].states[state].clip, GetObject());
}

bool Animator::HasEnded(std::size_t layer) const {
    // Needs a layer that has entered a state, because the clip is dereferenced.
    const Playhead& playhead = mLayers[layer].playhead;
    return playhead.Time() >= playhead.GetClip()->length;
}

bool Animator::IsOpen(const Machine::Transition& way, std::size_t layer) const {
    const std::size_t state = mLayers[layer].state;
    // Without a trigger to use up, "from any state" would restart its own state for ever.
    const bool leadsFromHere =
        way.from.empty() ? way.trigger || way.to != state : std::ranges::count(way.from, state) > 0;
    return leadsFromHere && (!way.waits || HasEnded(layer)) &&
           (!way.trigger || ValueOf(*way.trigger) != 0) &&
           std::ranges::all_of(way.conditions, [&](const Machine::Condition& condition) {
               return Holds(condition, ValueOf(condition.parameter));
           });
}

const Machine::Transition* Animator::DueTransition(std::size_t layer) const {
    // Triggers act in the order they were set, before the ways that have none.
    const auto rank = [this](const Machine::Transition& way) {
        // Of two triggers set as 3 and 5, the 3 goes first. Ways without a trigger get the highest
        // rank number and so come last.
        return way.trigger ? ValueOf(*way.trigger) : std::numeric_limits<int>::max();
    };
    const Machine::Transition* due = nullptr;
    for (const Machine::Transition& way : mMachine->layers[layer].transitions) {
        // The strict comparison lets the way declared first win among equal ranks.
        if (IsOpen(way, layer) && (!due || rank(way) < rank(*due))) due = &way;
    }
    return due;
}

bool Animator::Animate(float seconds) {
    Advance(seconds);
    return mRunning;
}

void Animator::Advance(float seconds) {
    // A state that is left at once still shows its opening pose.
    for (int layer = 0; mRunning && layer < LayerCount(); ++layer) {
        if (mLayers[layer].playhead.Time() == 0) mLayers[layer].playhead.Advance(0);
    }
    if (!mRunning) return;
    const bool moved = TakeDueTransitions();
    // Counted after the transitions and before the clips play, so that a trigger set by a clip's
    // call shows up as a change below.
    const int triggersBefore = mTriggerCount;
    for (int layer = 0; mRunning && layer < LayerCount(); ++layer) {
        // Negative speeds are held at 0, so an animator stands still where an Animation would run
        // backwards.
        PlayLayer(layer, std::max(seconds * mSpeed, 0.f));
    }
    // A trigger set during playing has not yet been offered to the layers, and a move may have
    // opened new ways, so in both cases triggers stay for the next step.
    if (mRunning && !moved && triggersBefore == mTriggerCount) DropTriggers();
}

bool Animator::TakeDueTransitions() {
    bool moved = false;
    std::vector<std::size_t> used;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const Machine::Transition* way = DueTransition(layer);
        if (!way) continue;
        // Collected and not cleared at once, so that one trigger can move several layers in the
        // same step.
        if (way->trigger) used.push_back(*way->trigger);
        Enter(layer, way->to);
        moved = true;
    }
    // Every layer has seen them by now.
    for (const std::size_t trigger : used) mValues[trigger] = 0;
    return moved;
}

void Animator::PlayLayer(std::size_t layer, double seconds) {
    Playhead& playhead = mLayers[layer].playhead;
    for (int i = 0; i < kMostStatesInAStep; ++i) {
        if (!playhead.Advance(seconds)) return;
        const Machine::Transition* way = DueTransition(layer);
        // Only ways that wait for the clip's end and need no trigger are followed within the step.
        // The others are left to TakeDueTransitions in the next one.
        if (!way || !way->waits || way->trigger) return;
        // Time left over goes to the next state: from 0.9 s in a 1 s clip, a step of 0.3 s reaches
        // 1.2 s and passes on 0.2 s. The minimum matters when the clip ended long ago and a
        // condition has only now opened the way: no more than this step's time is carried over.
        seconds = std::min(seconds, playhead.Time() - playhead.GetClip()->length);
        Enter(layer, way->to);
    }
}

void Animator::DropTriggers() {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        // While a layer is still inside its clip or has a way due, triggers stay set, since a way
        // that waits for the end may yet use them.
        if (!HasEnded(layer) || DueTransition(layer)) return;
    }
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        // Only triggers are cleared; other parameters keep their values until they are set again
        // or the animator is reset.
        if (mMachine->parameters[i].kind == Machine::Parameter::Kind::Trigger) mValues[i] = 0;
    }
}

void Animator::ReadMarkup(const Markup& component) {
    // Without child elements, a machine given by the field stays as it is.
    if (component.children.empty()) return;
    if (mMachine) component.place.Fail("an Animator has a machine or states, not both");
    mMachine = Machine::Read(component, Name());
}

void Animator::CheckTemplate() {
    if (!mMachine) return;
    // Checks the clips of the whole machine against this object, not just those of the starting
    // states.
    for (const auto& clip : mMachine->Clips()) Playhead::Check(*clip, GetObject());
}

}  // namespace quillmere::engine
