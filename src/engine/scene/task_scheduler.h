#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/task.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace detail {

/// One started task: a chain of coroutines, of which the innermost waits.
struct TaskState {
    TaskState(TaskBody body, Lifeline ownerLife);

    bool IsRunning() const { return root && !stopped && !owner.IsCut(); }
    /// Runs up to the next wait.
    void Advance();
    void Stop();
    /// Leaves the coroutines whose object is gone. True when the task should go on at once.
    bool AbandonDeadFrames();

    std::optional<Task<>> root;
    std::source_location place;
    Lifeline owner;
    TaskFrame* current = nullptr;
    Wait* wait = nullptr;
    double deadline = 0;
    std::int64_t waitFrame = 0;
    std::int64_t waitPass = 0;
    bool executing = false;
    bool stopped = false;
    bool failed = false;
};

}  // namespace detail

/// Resumes waiting tasks, in the order they were started. Private to engine/scene.
class TaskScheduler {
public:
    ~TaskScheduler() { StopAll(); }
    static TaskScheduler& Current();

    std::shared_ptr<detail::TaskState> Add(TaskBody body, Lifeline owner);
    void Run(Phase phase);
    /// Unwinds the tasks whose owner is gone.
    void StopOrphans();
    void StopAll();
    std::int64_t Pass() const { return mPass; }

private:
    bool IsDue(detail::TaskState& task, Phase phase, const Time& time) const;
    void ResumeJoiners();

    std::vector<std::shared_ptr<detail::TaskState>> mTasks;
    std::int64_t mPass = 0;
};

}  // namespace quillmere::engine
