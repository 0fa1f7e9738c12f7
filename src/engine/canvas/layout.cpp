/*
 * Collects the objects whose layout has changed and lays them out in batches at the layout phase.
 * A change climbs to the outermost group in an unbroken chain above the object, and that root is
 * queued once. `Flush` takes the shallowest roots first; for each root and axis, `Calculate`
 * refreshes the sources and `Control` then lets the controllers set sizes from the results.
 * Controllers may mark objects dirty as they go, which queues them for a further pass of the same
 * flush, up to a limit.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/field.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

// Controllers that keep marking each other get the rest of their turns in later frames.
constexpr int kMaxPassesPerFlush = 8;

/// Whether a rebuild goes on below an object that has no controller.
enum class Reach { Controlled, Everything };

template <class Role, class Fn>
void ForEachEnabled(const Object& object, Fn fn) {
    // By index: a controller may add components as it goes.
    for (std::size_t i = 0; i < object.RawComponents().size(); ++i) {
        Component* component = object.RawComponents()[i].get();
        if (!component->IsEnabled()) continue;
        if (auto* role = dynamic_cast<Role*>(component)) fn(*role);
    }
}

template <class Fn>
void ForEachShownChild(const Object& object, Fn fn) {
    for (std::size_t i = 0; i < object.RawChildren().size(); ++i) {
        Object& child = *object.RawChildren()[i];
        if (child.IsActiveSelf()) fn(child);
    }
}

bool HasController(const Object& object) {
    bool found = false;
    ForEachEnabled<LayoutController>(object, [&](LayoutController&) { found = true; });
    return found;
}

bool HasGroup(const Object& object) {
    bool found = false;
    ForEachEnabled<LayoutController>(object,
                                     [&](LayoutController& c) { found |= c.ControlsChildren(); });
    return found;
}

/// The outermost of the unbroken chain of groups above the object, or the object itself.
Object& LayoutRoot(Object& object) {
    // A parent without a group ends the climb: with group A over plain B over group C over D, a
    // change in D leads to C, not to A.
    Object* root = &object;
    while (root->RawParent() && HasGroup(*root->RawParent())) root = root->RawParent();
    return *root;
}

int DepthOf(const Object& object) {
    return object.RawParent() ? DepthOf(*object.RawParent()) + 1 : 0;
}

void Calculate(Object& object, int axis, Reach reach) {
    // Children first, since a source may build on the sizes below it. With `Reach::Controlled` the
    // walk stops below an object that has no group, even if it has a fitter.
    if (reach == Reach::Everything || HasGroup(object)) {
        ForEachShownChild(object, [&](Object& child) { Calculate(child, axis, reach); });
    }
    ForEachEnabled<LayoutSource>(object,
                                 [&](LayoutSource& source) { source.CalculateLayout(axis); });
}

void Control(Object& object, int axis, Reach reach) {
    // Fitters settle the object's own size before its groups arrange the children within it; the
    // children's controllers follow once that is done.
    for (const bool groups : {false, true}) {
        ForEachEnabled<LayoutController>(object, [&](LayoutController& controller) {
            if (controller.ControlsChildren() == groups) controller.SetLayout(axis);
        });
    }
    if (reach == Reach::Everything || HasGroup(object)) {
        ForEachShownChild(object, [&](Object& child) { Control(child, axis, reach); });
    }
}

/// What waits for the next layout pass.
class LayoutQueue final : public Tracked {
public:
    static LayoutQueue& Current() { return World::Current().Get<LayoutQueue>(); }

    LayoutQueue() {
        World::Current().On(Phase::Layout).Add(*this, [this] { Flush(); });
    }

    void Add(Object& root) {
        if (mQueuedIds.insert(root.Id()).second) mRoots.emplace_back(root);
    }
    void Observe(Component& observer) {
        if (!std::ranges::count(mObservers, Ref(&observer))) mObservers.emplace_back(observer);
    }
    bool IsBusy() const { return mFlushing || !mRebuilding.empty(); }
    bool IsRebuilding(const Object& root) const { return std::ranges::count(mRebuilding, &root); }

    void Rebuild(Object& root, Reach reach) {
        mRebuilding.push_back(&root);
        Contain([&] {
            for (const int axis : {0, 1}) {
                Calculate(root, axis, reach);
                Control(root, axis, reach);
            }
        });
        mRebuilding.pop_back();
    }

    void Flush() {
        if (IsBusy()) return;
        mFlushing = true;
        // Taken out before any hook runs: an observer that asks again during the flush is called
        // at the next one, and both hooks go to the same list.
        const auto observers = std::exchange(mObservers, {});
        Tell(observers, &LayoutObserver::OnPreLayout);
        // Roots marked by `OnPreLayout` still join this flush; those left after the last pass, or
        // marked by `OnPostLayout`, stay queued for the next.
        for (int pass = 0; pass < kMaxPassesPerFlush && !mRoots.empty(); ++pass) RunPass();
        Tell(observers, &LayoutObserver::OnPostLayout);
        mFlushing = false;
    }

private:
    static void Tell(const std::vector<Ref<Component>>& observers, void (LayoutObserver::*hook)()) {
        for (const auto& component : observers) {
            auto* observer = dynamic_cast<LayoutObserver*>(component.Get());
            if (observer && component->IsActiveAndEnabled()) Contain([&] { (observer->*hook)(); });
        }
    }

    /// Outer roots go first: they decide how much room the inner ones have.
    void RunPass() {
        std::vector<std::pair<int, Ref<Object>>> roots;
        for (const auto& root : std::exchange(mRoots, {})) {
            if (root) roots.emplace_back(DepthOf(*root), root);
        }
        std::ranges::sort(roots, {}, [](const auto& entry) { return entry.first; });
        for (const auto& [depth, root] : roots) {
            if (!root) continue;
            // Released before the rebuild, so that a change made during it can queue the same root
            // for the next pass.
            mQueuedIds.erase(root->Id());
            if (root->IsActive()) Rebuild(*root, Reach::Controlled);
        }
        // Roots that vanished before their turn leave their ids behind; with nothing queued, those
        // can go.
        if (mRoots.empty()) mQueuedIds.clear();
    }

    std::vector<Ref<Object>> mRoots;
    std::unordered_set<int> mQueuedIds;
    std::vector<Ref<Component>> mObservers;
    std::vector<const Object*> mRebuilding;
    bool mFlushing = false;
};

/// The root to queue for a change of the object; none when nothing depends on it.
Object* RootToQueue(Object& object) {
    if (!object.IsActive()) return nullptr;
    Object& root = LayoutRoot(object);
    // An object that is its own root has no group directly above it, so without a controller of
    // its own there is nothing to lay out.
    return &root != &object || HasController(root) ? &root : nullptr;
}

}  // namespace

float AlignmentFraction(Alignment alignment, int axis) {
    // Relies on the enumerators standing in rows of three: `LowerCenter` is 7, which gives 7 % 3 =
    // 1, so 0.5 across, and 7 / 3 = 2, so 1 down.
    const int index = static_cast<int>(alignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) / 2;
}

void ParseValue(std::string_view text, Padding& value) {
    Vec4 sides{0};
    ParseValue(text, sides);
    value = {sides.x, sides.y, sides.z, sides.w};
}

void Layout::MarkDirty(Object& object) {
    if (Object* root = RootToQueue(object)) LayoutQueue::Current().Add(*root);
}

void Layout::MarkResized(Object& object) {
    Object* root = RootToQueue(object);
    // Sizes set during a rebuild can report back here; without the check, a root could queue
    // itself again in pass after pass.
    if (root && !LayoutQueue::Current().IsRebuilding(*root)) LayoutQueue::Current().Add(*root);
}

void Layout::Observe(Component& observer) {
    LayoutQueue::Current().Observe(observer);
}

void Layout::RebuildNow(Object& object) {
    LayoutQueue::Current().Rebuild(object, Reach::Everything);
}

void Layout::Flush() {
    LayoutQueue::Current().Flush();
}

bool Layout::IsRebuilding() {
    return LayoutQueue::Current().IsBusy();
}

LayoutSizes Layout::SizesOf(const Object& object, int axis) {
    struct Choice {
        int priority = std::numeric_limits<int>::min();
        float value = 0;

        void Offer(int offeredPriority, float offered) {
            // A negative offer is skipped for that value alone, so a lower priority can still fill
            // it. With a minimum and preferred size of 20 and 80 at priority 0, and -1 and 50 at
            // priority 1, the result is 20 and 50.
            if (offered < 0 || offeredPriority < priority) return;
            value = offeredPriority > priority ? offered : std::max(value, offered);
            priority = offeredPriority;
        }
    };
    Choice min, preferred, flexible;
    ForEachEnabled<LayoutSource>(object, [&](LayoutSource& source) {
        const LayoutSizes sizes = source.GetLayoutSizes(axis);
        min.Offer(source.LayoutPriority(), sizes.min);
        preferred.Offer(source.LayoutPriority(), sizes.preferred);
        flexible.Offer(source.LayoutPriority(), sizes.flexible);
    });
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool Layout::IsLeftOut(const Object& object) {
    if (!object.IsActiveSelf()) return true;
    bool ignores = false;
    ForEachEnabled<LayoutSource>(object, [&](LayoutSource& s) { ignores |= s.IgnoresLayout(); });
    return ignores;
}

}  // namespace quillmere::engine
