/*
 * Keeps one list of running animations per world and steps it in the animation phase. Starting
 * puts an animation on the list once; it leaves when its component is gone or disabled, or when
 * its step reports the end.
 */
#include "engine/anim/animated.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

class AnimationRunner final : public Tracked {
public:
    AnimationRunner() {
        World::Current().On(Phase::Animation).Add(*this, [this] { Step(); });
    }

    void Add(Component& component, Animated& animated) {
        mEntries.push_back({component, &animated});
    }

private:
    struct Entry {
        Ref<Component> component;
        Animated* animated;
    };

    void Step() {
        const Time& time = GetTime();
        // What a clip shows is animated in the same frame. The bound stops two clips that keep
        // starting each other.
        const std::size_t most = mEntries.size() + 4096;
        for (std::size_t i = 0; i < std::min(mEntries.size(), most); ++i) {
            // Copied, because a step may start another animation, and the growing list would
            // invalidate a reference.
            const auto [component, animated] = mEntries[i];
            if (!component) continue;
            bool goesOn = component->IsActiveAndEnabled();
            const float seconds = animated->mUnscaled ? time.realDelta : time.delta;
            if (goesOn) Contain([&] { goesOn = animated->Animate(seconds); });
            // The step may have destroyed its own component, in which case the animation must not
            // be touched any more.
            if (goesOn || !component) continue;
            animated->mListed = false;
            mEntries[i].component = nullptr;
        }
        // Entries are only blanked during the loop and removed here, so that the indices hold.
        std::erase_if(mEntries, [](const Entry& entry) { return !entry.component; });
    }

    std::vector<Entry> mEntries;
};

void Animated::StartAnimating(Component& self) {
    if (!std::exchange(mListed, true)) World::Current().Get<AnimationRunner>().Add(self, *this);
}

}  // namespace quillmere::engine
