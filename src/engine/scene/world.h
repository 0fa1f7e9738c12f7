#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {

/// The steps of a frame, in order.
enum class Phase {
    Input,
    FixedStep,
    Start,
    Update,
    Tasks,
    Tweens,
    Animation,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Destruction,
};

/// The frame's clocks, in seconds. Scaled time follows `scale`; real time does not.
struct Time {
    static constexpr float kFixedStep = 0.02f;

    std::int64_t frame = 0;
    float delta = 0;
    float realDelta = 0;
    double now = 0;
    double realNow = 0;
    float scale = 1;
};

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct WorldOptions {
    std::uint64_t seed = 1;
    /// Without one, the wall clock starts at a fixed date and follows real time.
    WallClock wallClock;
};

/// Owns everything that a running game consists of. One exists at a time, on the main thread.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    /// Runs one frame that lasted `realSeconds`.
    void Step(float realSeconds);

    /// Listeners run after the world's own work in that phase.
    const Event<>& On(Phase phase) const { return mPhases.at(static_cast<std::size_t>(phase)); }

    /// The world's one `T`, made on first use. Services end after all objects, the newest first.
    template <class T>
    T& Get() {
        if (T* service = Find<T>()) return *service;
        return Install<T>(std::make_shared<T>());
    }
    template <class T>
    T* Find() const {
        return static_cast<T*>(FindSlot(SlotOf<T>()));
    }
    /// Provides the `T` that `Get` and `Find` return: for one with arguments, or an interface.
    template <class T>
    T& Install(std::shared_ptr<T> service) {
        return *static_cast<T*>(FillSlot(SlotOf<T>(), std::move(service)));
    }

    const Time& GetTime() const { return mTime; }
    /// From 0 to 100; it applies from the next frame.
    void SetTimeScale(float scale);
    std::chrono::system_clock::time_point WallTime() const;
    Random& GetRandom() { return mRandom; }

    /// Whatever changes the picture calls this; a frame without a change is not drawn.
    static void MarkChanged() { ++sChanges; }
    static std::uint64_t ChangeCount() { return sChanges; }

    // The host reports these; active components hear of them through their hooks.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    Event<bool> onPause;
    Event<bool> onFocus;
    Event<> onQuit;

    /// Asks the host to end the program after this frame.
    void RequestQuit() { mQuitRequested = true; }
    bool IsQuitRequested() const { return mQuitRequested; }
    /// True while the world is being destroyed.
    bool IsEnding() const { return mEnding; }

private:
    template <class T>
    friend class WorldLocal;

    static std::size_t NewSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NewSlot();
        return slot;
    }
    void* FindSlot(std::size_t slot) const { return slot < mSlots.size() ? mSlots[slot] : nullptr; }
    void* FillSlot(std::size_t slot, std::shared_ptr<void> value);
    void RunFixedSteps();
    void Announce(Phase phase) { On(phase).Invoke(); }

    static inline std::uint64_t sChanges = 0;

    std::array<Event<>, static_cast<std::size_t>(Phase::Destruction) + 1> mPhases;
    std::vector<void*> mSlots;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> mServices;
    Time mTime;
    double mFixedDebt = 0;
    WallClock mWallClock;
    Random mRandom;
    bool mQuitRequested = false;
    bool mEnding = false;
};

inline const Time& GetTime() {
    return World::Current().GetTime();
}

/// A static variable that each world has its own copy of:
/// `static inline WorldLocal<int> sCount{3};`, then `*sCount` and `sCount = 4`.
template <class T>
class WorldLocal {
public:
    WorldLocal() : mMake([] { return std::make_shared<T>(); }) {}
    explicit WorldLocal(T initial) : mMake([initial] { return std::make_shared<T>(initial); }) {}
    WorldLocal(const WorldLocal&) = delete;

    T& operator*() const {
        World& world = World::Current();
        void* value = world.FindSlot(mSlot);
        return *static_cast<T*>(value ? value : world.FillSlot(mSlot, mMake()));
    }
    /// Reaches through to the target when `T` is itself a handle.
    decltype(auto) operator->() const {
        if constexpr (requires(T& handle) { handle.operator->(); }) {
            return **this;
        } else {
            return &**this;
        }
    }
    WorldLocal& operator=(T value) {
        **this = std::move(value);
        return *this;
    }

private:
    std::size_t mSlot = World::NewSlot();
    std::function<std::shared_ptr<T>()> mMake;
};

}  // namespace quillmere::engine
