/*
 * Owns the services, the clocks and the order of a frame. Services live in numbered slots, made on
 * first use and destroyed newest first. Step advances the clocks, then alternates the tree's hooks
 * and the scheduler's tasks with the listeners of each phase, and leaves destruction to the end so
 * that objects doomed during the frame last through it.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/task_scheduler.h"
#include "engine/scene/tree.h"

namespace quillmere::engine {
namespace {

World* sCurrent = nullptr;

}  // namespace

World::World(WorldOptions options)
    : mWallClock(std::move(options.wallClock)), mRandom(options.seed) {
    if (sCurrent) throw std::logic_error("a world exists already");
    sCurrent = this;
    // Made first so that they end last.
    Get<Tree>();
    Get<TaskScheduler>();
}

World::~World() {
    mEnding = true;
    Get<TaskScheduler>().StopAll();
    Get<Tree>().DestroyEverything();
    // Stopped a second time for tasks that were started while the objects were being destroyed.
    Get<TaskScheduler>().StopAll();
    // Looks at the list afresh each time, since a service's destructor may still create another
    // service.
    while (!mServices.empty()) {
        auto [slot, service] = std::move(mServices.back());
        mServices.pop_back();
        // It can still be found while its own members are being destroyed.
        service.reset();
        mSlots[slot] = nullptr;
    }
    sCurrent = nullptr;
}

World& World::Current() {
    if (!sCurrent) throw std::logic_error("there is no world");
    return *sCurrent;
}

bool World::Exists() {
    return sCurrent != nullptr;
}

void World::Step(float realSeconds) {
    ++mTime.frame;
    mTime.realDelta = realSeconds;
    mTime.delta = realSeconds * mTime.scale;
    mTime.realNow += mTime.realDelta;
    mTime.now += mTime.delta;

    Tree& tree = Get<Tree>();
    TaskScheduler& tasks = Get<TaskScheduler>();
    Announce(Phase::Input);
    RunFixedSteps();
    tree.RunStarts();
    Announce(Phase::Start);
    tree.RunUpdates();
    Announce(Phase::Update);
    tasks.Run(Phase::Tasks);
    Announce(Phase::Tasks);
    Announce(Phase::Tweens);
    Announce(Phase::Animation);
    // What was shown during this frame starts before it is first drawn.
    tree.RunStarts();
    tree.RunLateUpdates();
    Announce(Phase::LateUpdate);
    Announce(Phase::Layout);
    Announce(Phase::Draw);
    tasks.Run(Phase::EndOfFrame);
    Announce(Phase::EndOfFrame);
    tree.RunDestruction();
    Announce(Phase::Destruction);
}

void World::RunFixedSteps() {
    // Unspent time carries over: a delta of 0.05 runs two steps of 0.02 and leaves about 0.01 for
    // the next frame. At time scale 0 no debt is added, so no steps run.
    for (mFixedDebt += mTime.delta; mFixedDebt >= Time::kFixedStep;) {
        mFixedDebt -= Time::kFixedStep;
        Get<Tree>().RunFixedUpdates();
        Get<TaskScheduler>().Run(Phase::FixedStep);
        Announce(Phase::FixedStep);
    }
}

void World::SetTimeScale(float scale) {
    // Negative values and NaN fail the comparison and become 0; 250 becomes 100.
    mTime.scale = scale > 0 ? std::min(scale, 100.f) : 0;
}

std::chrono::system_clock::time_point World::WallTime() const {
    using namespace std::chrono;
    if (mWallClock) return mWallClock();
    constexpr auto kStart = sys_days(2026y / March / 14) + 12h;
    // Built on the summed real time of the steps, so equal steps give equal times and the time
    // scale has no effect.
    return kStart + duration_cast<system_clock::duration>(duration<double>(mTime.realNow));
}

void World::NotifyPause(bool paused) {
    Get<Tree>().BroadcastPause(paused);
    onPause.Invoke(paused);
}

void World::NotifyFocus(bool focused) {
    Get<Tree>().BroadcastFocus(focused);
    onFocus.Invoke(focused);
}

void World::NotifyQuit() {
    Get<Tree>().BroadcastQuit();
    onQuit.Invoke();
}

std::size_t World::NewSlot() {
    // The count outlives any world, so a type keeps its slot number from one world to the next.
    static std::size_t count = 0;
    return count++;
}

void* World::FillSlot(std::size_t slot, std::shared_ptr<void> value) {
    if (slot >= mSlots.size()) mSlots.resize(slot + 1);
    mSlots[slot] = value.get();
    // A replaced service stays owned here until the world ends, so references to it remain valid.
    mServices.emplace_back(slot, std::move(value));
    return mSlots[slot];
}

}  // namespace quillmere::engine
