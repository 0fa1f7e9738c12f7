/*
 * Checks coroutine tasks: when they start and resume, who may end them, and what reaches whoever
 * awaits them. Worker supplies tasks bound to a component, while Spawn starts tasks without one.
 * The tests step the world frame by frame and read mTrace, the counters and the handles, which
 * test true as long as their task is running. Futures are covered too, as a way to pass a value
 * from one task or callback to another.
 */
#include <functional>
#include <optional>

#include "support/engine/world_test.h"

#include "engine/scene/component.h"

namespace quillmere::test {
namespace {

using namespace engine;

struct Worker : Component {
    // Counts after each wait, so n frames give n. With 0 it ends without ever suspending.
    Task<> Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            ++counted;
        }
    }
    Task<int> Answer() {
        co_await Seconds(1);
        co_return 42;
    }
    void OnFixedUpdate() override { ++fixedSteps; }

    int counted = 0;
    int fixedSteps = 0;
};

class Tasks : public WorldTest {
protected:
    static Ref<Worker> NewWorker() { return Object::Create("worker")->AddComponent<Worker>(); }

    Ref<Worker> mWorker = NewWorker();
    std::string mTrace;
};

TEST_F(Tasks, RunAtOnceAndResumeInTheirOwnPhase) {
    const TaskHandle task = Spawn([&]() -> Task<> {
        mTrace += "a";
        co_await Until([] { return true; });
        mTrace += "b";
        co_await Seconds(0);
        mTrace += "c";
        co_await EndOfFrame();
        mTrace += "d";
        co_await EndOfFrame();
        mTrace += "e";
    });
    // Until does not suspend when its predicate already holds, so b follows within Spawn. Even
    // Seconds(0) gives up the current run, and c waits for the Step.
    EXPECT_EQ(mTrace, "ab");
    Step();
    // Resumed during the frame, the task still catches the end of that same frame. The second
    // EndOfFrame is asked for there and waits for the next one.
    EXPECT_EQ(mTrace, "abcd");
    Step();
    EXPECT_EQ(mTrace, "abcde");
    EXPECT_FALSE(task);
    EXPECT_FALSE(mWorker->StartTask(mWorker->Count(0)));
}

TEST_F(Tasks, OneMayStopAndReplaceItself) {
    TaskHandle handle;
    handle = mWorker->StartTask([&]() -> Task<> {
        co_await NextFrame();
        // Stopping a running task does not cut it off on the spot. It goes on to its next co_await
        // and ends there, even though that predicate is true.
        handle.Stop();
        handle = mWorker->StartTask(mWorker->Count(2));
        mTrace += "runs on";
        co_await Until([] { return true; });
        mTrace += ", too far";
    });
    Step(2);
    // The replacement starts in the first frame and counts in the second and third, so it is still
    // running here.
    EXPECT_TRUE(handle);
    Step();
    EXPECT_EQ(mTrace, "runs on");
    EXPECT_EQ(mWorker->counted, 2);
}

TEST_F(Tasks, HidingEndsTheWaiterButNotTheOtherOwnersTask) {
    const Ref<Worker> other = NewWorker();
    // StartAsync survives hiding, StartTask does not: this count reaches 3, while the waiter below
    // is gone for good even though the worker is shown again.
    const TaskHandle hidden = mWorker->StartAsync(mWorker->Count(3));
    const TaskHandle waiter = mWorker->StartTask([&]() -> Task<> {
        co_await other->StartTask(other->Count(3));
        mTrace = "resumed";
    });
    Step();
    mWorker->SetActive(false);
    mWorker->SetActive(true);
    Step(5);
    EXPECT_FALSE(waiter);
    EXPECT_EQ(mTrace, "");
    EXPECT_EQ(other->counted, 3);
    EXPECT_EQ(mWorker->counted, 3);
}

TEST_F(Tasks, AWaiterGoesOnInTheFrameInWhichTheAwaitedTaskEndsOrLosesItsOwner) {
    const Ref<Worker> other = NewWorker();
    Spawn([&]() -> Task<> {
        co_await other->StartTask(other->Count(1));
        mTrace += "a";
        co_await other->StartTask(other->Count(100));
        mTrace += "b";
        // Awaited directly rather than through StartTask, yet still bound to the worker. Its
        // destruction ends the count, and as no result was due, the waiter simply goes on.
        co_await mWorker->Count(100);
        mTrace += "c";
    });
    Step();
    EXPECT_EQ(mTrace, "a");
    other->SetActive(false);
    Step();
    mWorker->GetObject().Destroy();
    Step(2);
    EXPECT_EQ(mTrace, "abc");
}

TEST_F(Tasks, AResultThatCannotComeAnyMoreIsAnError) {
    // Unlike Count, Answer owes an int. With the worker gone there is none to hand over, so the
    // waiter fails.
    const TaskHandle task = Spawn([&]() -> Task<> { co_await mWorker->Answer(); });
    mWorker->GetObject().Destroy();
    Step(2);
    EXPECT_TRUE(task.HasFailed() && TookError("was destroyed"));
}

TEST_F(Tasks, AnExceptionEndsOneTaskAndNamesItsPlace) {
    const TaskHandle failing = Spawn([]() -> Task<> {
        co_await NextFrame();
        co_await Until([]() -> bool { throw std::runtime_error("boom"); });
    });
    mWorker->StartTask(mWorker->Count(3));
    Step(3);
    // The predicate is run by the world, not by the task's own code, yet the error has to name
    // this file.
    EXPECT_TRUE(failing.HasFailed() && TookError("task_test.cpp"));
    EXPECT_EQ(mWorker->counted, 3);
}

TEST_F(Tasks, ScaledTimeFollowsTheScaleAndALongStepLosesNothing) {
    Step();
    Future<int> answer;
    Spawn([&]() -> Task<> { answer.Set(co_await mWorker->Answer()); });
    Spawn([&]() -> Task<> { mTrace = std::to_string(co_await answer); });
    const TaskHandle real = Spawn([]() -> Task<> { co_await RealSeconds(1); });
    mWorld->SetTimeScale(100);
    // 0.017 real seconds at scale 100 are 1.7 scaled ones, enough for the one-second Answer and
    // for the future's reader within a single step.
    mWorld->Step(0.017f);
    EXPECT_EQ(mTrace, "42");
    // 85 fixed steps over about 1.7 seconds come to one per 0.02 seconds, with none dropped.
    EXPECT_EQ(mWorker->fixedSteps, 85);
    mWorld->SetTimeScale(0);
    RunFor(0.9f);
    // Real time runs on at scale 0: about 0.917 seconds have passed here, and about 1.017 after
    // the next run.
    EXPECT_TRUE(real);
    RunFor(0.1f);
    EXPECT_FALSE(real);
}

TEST_F(Tasks, AFutureBreaksOnceEverySetterIsDroppedUnanswered) {
    const Future<int> future;
    std::function<void(int)> first = future.Setter();
    std::function<void(int)> second = future.Setter();
    std::optional<int> fallback;
    const TaskHandle strict = Spawn([&]() -> Task<> { mTrace = std::to_string(co_await future); });
    Spawn([&]() -> Task<> { fallback = co_await future.Or(-1); });
    // Drops one of two setters. The other could still answer, so both waiters keep waiting.
    first = nullptr;
    Step(2);
    EXPECT_TRUE(strict);
    EXPECT_FALSE(future.IsBroken());

    second = nullptr;
    Step(2);
    EXPECT_TRUE(future.IsBroken());
    EXPECT_TRUE(strict.HasFailed() && TookError("every setter of an awaited future was dropped"));
    EXPECT_EQ(mTrace, "");
    // Or turns the break into its fallback, where the plain co_await fails.
    EXPECT_EQ(fallback, -1);

    // An answer stands after its setter goes, and a future that is set directly never breaks.
    const Future<int> answered;
    answered.Setter()(5);
    const Future<int> direct;
    std::optional<int> late;
    // Yields 5 + 2 = 7 once direct is set. No setter was ever taken from direct, so it waits
    // rather than falling back.
    Spawn([&]() -> Task<> { late = co_await answered.Or(-1) + co_await direct; });
    Step(2);
    EXPECT_FALSE(late);
    direct.Set(2);
    Step();
    EXPECT_EQ(late, 7);
}

TEST_F(Tasks, APredicateMayStopItsOwnTask) {
    const auto held = std::make_shared<int>();
    const std::int64_t first = GetTime().frame;
    const TaskHandle task = mWorker->StartTask([&]() -> Task<> {
        co_await Until([&, copy = held] {
            // False in the starting frame, which forces the task to suspend, so the next call
            // comes from the world's step.
            if (GetTime().frame == first) return false;
            mWorker->SetActive(false);
            // Hiding the worker has just stopped this task, but the captures of the predicate must
            // live until it returns: held and copy make 2. Its true then resumes nothing.
            EXPECT_EQ(copy.use_count(), 2);
            return true;
        });
        mTrace = "resumed";
    });
    Step();
    EXPECT_FALSE(task);
    EXPECT_EQ(mTrace, "");
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Tasks, UnwindBeforeTheirOwnersMemoryGoes) {
    mWorker->counted = 3;
    mWorker->StartAsync([&, &worker = *mWorker]() -> Task<> {
        // A shared_ptr runs its deleter even for a null pointer, so this one fires when the
        // coroutine's frame is destroyed. Reading 3 through the plain reference requires the
        // worker to be alive at that moment.
        const std::shared_ptr<void> atExit(nullptr,
                                           [&](void*) { mTrace = std::to_string(worker.counted); });
        co_await Seconds(100);
    });
    mWorker->GetObject().Destroy();
    Step();
    EXPECT_EQ(mTrace, "3");
}

TEST_F(Tasks, ADurationThatIsNoNumberLastsOneFrame) {
    // Every ordered comparison with NaN is false, so a wait for the clock to reach such an end
    // could last forever.
    const TaskHandle task = Spawn([]() -> Task<> { co_await Seconds(std::nan("")); });
    Step();
    EXPECT_FALSE(task);
}

}  // namespace
}  // namespace quillmere::test
