/*
 * Plays clips by writing their tracks into fields and calling their methods as time passes. Start
 * binds a clip's tracks to objects under the root and keeps the binding for later starts; Advance
 * moves the clock, shows the pose and then makes the calls passed on the way. Writes and calls can
 * reach back into the playhead, so Start, Stop and Seek each raise mRun, and a step compares it
 * with the value it began with to notice that it has been overtaken.
 */
#include "engine/anim/playhead.h"

#include <fmt/format.h>

#include "engine/scene/schema.h"

namespace quillmere::engine {
namespace {

// Frame times are floats: sixty sixtieths of a second have to reach one second.
constexpr double kSlack = 1e-5;
// Bounds the work of one huge step over a short looping clip; calls in loops beyond this are
// dropped.
constexpr int kMostLoopsInAStep = 1000;

// An empty path means the root itself. A direct match by path wins over one found deeper down.
Object& ObjectAt(Object& root, const std::string& path) {
    if (path.empty()) return root;
    Ref<Object> found = root.Find(path);
    if (!found) found = root.FindDeep(path);
    if (!found) throw std::runtime_error(fmt::format("{} has no {}", root.Name(), path));
    return *found;
}

struct BoundTrack {
    BoundTrack(const Clip& clip, const Clip::Track& track, Object& root)
        : keys(track.keys),
          field(KeyedField::Find(ObjectAt(root, track.path), track.field, keys, clip.source)),
          reversed(track.reversed) {}

    // Replaces the keys that stand for the present value with what the field holds now. Their text
    // stays, so the next start reads the field afresh.
    void Begin() {
        shownKey.reset();
        if (!field.owner || !field.get) return;
        for (Key& key : keys.keys) {
            if (key.text == kPresentValue) key.value = field.get();
        }
    }

    void Show(float time) {
        if (!field.owner) return;
        if (field.set) return field.set(keys.ValueAt(time));
        const std::size_t key = keys.IndexAt(time);
        // Text is written only when another key is reached, not at each step.
        if (std::exchange(shownKey, key) != key) field.setText(keys.keys[key].text);
    }

    // A copy, since Begin writes into it and the clip is shared. It must stay declared before
    // field, whose initialiser uses it.
    Keys keys;
    KeyedField field;
    bool reversed;
    std::optional<std::size_t> shownKey;
};

/// Looked up each time, since the object may have moved under another parent.
std::function<void()> FindCall(const Clip::Call& call, Object& root) {
    const std::string_view text = call.method;
    const auto dot = text.find('.');
    const auto bracket = text.find('(');
    const bool hasBrackets = bracket != text.npos;
    // For "Door.Open(fast)" the dot is at 4 and the bracket at 9. A missing dot is npos and fails
    // here, as does a dot that occurs only inside the brackets; a dot in the constant after a
    // proper one is fine.
    if (dot >= bracket || (hasBrackets && !text.ends_with(')'))) {
        throw std::runtime_error(call.method + " is not of the form Type.Method");
    }
    Component* component = nullptr;
    // Climbs from the named object to the nearest one with such a component, past the root if need
    // be.
    for (Object* at = &ObjectAt(root, call.path); at && !component; at = at->RawParent()) {
        component = FindComponentOfKind(*at, text.substr(0, dot));
    }
    const auto name = text.substr(0, bracket).substr(dot + 1);
    const Method* method = component ? component->Type()->FindMethod(name) : nullptr;
    if (!method) throw std::runtime_error(fmt::format("there is no {} to call", text));

    // Stands unless the method takes a value, which is then the text between the brackets, or
    // empty without brackets.
    Argument argument = Ref<Object>(root);
    if (method->takes == Method::Takes::Value) {
        const std::string constant(hasBrackets ? text.substr(bracket + 1, text.size() - bracket - 2)
                                               : "");
        method->checkConstant(constant);
        argument = constant;
    }
    // Holds a plain pointer to the component, so it has to be called at once and not stored.
    return [=] { method->call(*component, argument); };
}

}  // namespace

struct Playhead::Binding {
    std::shared_ptr<Clip> clip;
    Ref<Object> root;
    std::vector<BoundTrack> tracks;
};

Playhead::Playhead() = default;
Playhead::Playhead(Playhead&&) noexcept = default;
Playhead::~Playhead() = default;

void Playhead::Check(const Clip& clip, Object& root) {
    try {
        // Binding and looking up are enough to make a bad path or name throw; nothing is written
        // or called.
        for (const Clip::Track& track : clip.tracks) BoundTrack(clip, track, root);
        for (const Clip::Call& call : clip.calls) FindCall(call, root);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("clip {}: {}", clip.name, error.what()));
    }
}

void Playhead::Start(std::shared_ptr<Clip> clip, Object& root, double time) {
    Stop();
    // Has to follow Stop, which sets the time to 0.
    mTime = time;
    const auto known = std::ranges::find(mBindings, clip, &Binding::clip);
    if (known != mBindings.end()) {
        mCurrent = *known;
        return;
    }
    mCurrent = mBindings.emplace_back(std::make_shared<Binding>(Binding{clip, root}));
    for (const Clip::Track& track : clip->tracks) {
        try {
            mCurrent->tracks.emplace_back(*clip, track, root);
        } catch (const std::runtime_error& error) {
            // A track that cannot be bound is left out, and the others still play.
            LogWarning(fmt::format("clip {}: {}", clip->name, error.what()));
        }
    }
}

void Playhead::Stop() {
    ++mRun;
    mCurrent.reset();
    // With nothing shown, the next Show captures the present values again.
    mShown.reset();
    mTime = 0;
    mFresh = true;
}

const Clip* Playhead::GetClip() const {
    return mCurrent ? mCurrent->clip.get() : nullptr;
}

void Playhead::Seek(double time) {
    if (!mCurrent) return;
    ++mRun;
    // A call exactly at the sought moment is thereby not made by the next Advance.
    mFresh = false;
    Show(mTime = time);
}

bool Playhead::Advance(double seconds) {
    if (!mCurrent) return true;
    const double from = mTime;
    mTime += seconds;
    for (const double end : {0.0, double{GetClip()->length}}) {
        // Snaps to the start or end when within the slack. Tiny steps are exempt, or steps of
        // 0.000005 from 0 would be pulled back to 0 each time.
        if (std::abs(mTime - end) < kSlack && std::abs(seconds) > kSlack) mTime = end;
    }
    const unsigned run = mRun;
    const bool fresh = std::exchange(mFresh, false);
    Show(mTime);
    // The pose comes first, so the called methods see the objects as they are at the new time.
    if (run == mRun) MakeCalls(from, mTime, fresh);
    return run == mRun;
}

void Playhead::Show(double time) {
    // A copy that keeps the clip and tracks alive if a write stops or restarts the playhead.
    const auto binding = mCurrent;
    const double length = binding->clip->length;
    const auto moment =
        static_cast<float>(binding->clip->loop ? time - std::floor(time / length) * length
                                               : std::clamp(time, 0.0, length));
    if (!mShown) std::ranges::for_each(binding->tracks, &BoundTrack::Begin);
    if (std::exchange(mShown, moment) == moment) return;

    const unsigned run = mRun;
    for (BoundTrack& track : binding->tracks) {
        track.Show(track.reversed ? binding->clip->length - moment : moment);
        // Hiding the root stops the playhead, but that moment's pose is still due.
        if (run != mRun && mCurrent) return;
    }
}

// Covers the span from `from`, left out unless fresh, to `to`, included, so that consecutive steps
// make a call on their border once. In a loop of length 2 with a call at 0.5, going from 1.8 to
// 2.6 passes over 0.5 in loop 0 and makes the call at 2.5 in loop 1.
void Playhead::MakeCalls(double from, double to, bool fromIncluded) {
    const auto binding = mCurrent;
    const Clip& clip = *binding->clip;
    if (clip.calls.empty()) return;
    const unsigned run = mRun;
    const double direction = to < from ? -1 : 1;
    const auto loopAt = [&](double time) { return clip.loop ? std::floor(time / clip.length) : 0; };

    double loop = loopAt(from);
    for (int i = 0; i < kMostLoopsInAStep && (loopAt(to) - loop) * direction >= 0; ++i) {
        for (std::size_t n = 0; n < clip.calls.size(); ++n) {
            // Going back, the calls are made in reverse order.
            const Clip::Call& call = clip.calls[to < from ? clip.calls.size() - 1 - n : n];
            const double at = loop * clip.length + call.time;
            const bool isAhead = (at - from) * direction > 0 || (fromIncluded && at == from);
            if (!isAhead || (to - at) * direction < 0) continue;
            Contain([&] { FindCall(call, *binding->root)(); });
            if (run != mRun) return;
        }
        loop += direction;
    }
}

}  // namespace quillmere::engine
