/*
 * Runs coroutines as tasks that the scheduler owns and moves on pass by pass. Spawn adds a
 * TaskState and advances it at once. Awaiting a Wait records it in the state through Begin, and
 * Run later checks it with IsDue and calls Advance. Awaiting another Task moves `current` through
 * Enter and Leave instead, without a return to the scheduler. Stop destroys the frames of an ended
 * task, and Run then drops its entry.
 */
#include "engine/scene/task.h"

#include "engine/scene/task_scheduler.h"

namespace quillmere::engine {
namespace {

/// A predicate that throws ends the wait, and the exception arrives in the task.
bool Ask(Wait& wait) {
    try {
        return wait.predicate();
    } catch (...) {
        wait.error = std::current_exception();
        return true;
    }
}

/// The predicate lives in the task's frame, which must last even if the predicate stops the task.
bool AskAgain(detail::TaskState& task) {
    task.executing = true;
    const bool isOver = Ask(*task.wait);
    task.executing = false;
    // A stopped task counts as due, so that Run calls Advance, which skips the resume and releases
    // the frames.
    return isOver || task.stopped;
}

TaskHandle StartOwned(TaskBody body, Lifeline owner) {
    const auto task = TaskScheduler::Current().Add(std::move(body), std::move(owner));
    task->Advance();
    return TaskHandle(task);
}

}  // namespace

namespace detail {

std::coroutine_handle<> TaskFrame::Enter(TaskFrame& from) {
    task = from.task;
    caller = &from;
    // Set before the check: if this frame's object is already gone, AbandonDeadFrames must find
    // the frame here to go back to its caller in a later pass.
    task->current = this;
    if (!task->IsRunning() || self.IsCut()) return std::noop_coroutine();
    return handle;
}

std::coroutine_handle<> TaskFrame::Leave() {
    finished = true;
    if (!caller) return std::noop_coroutine();
    task->current = caller;
    if (!task->IsRunning() || caller->self.IsCut()) return std::noop_coroutine();
    return caller->handle;
}

TaskState::TaskState(TaskBody body, Lifeline ownerLife)
    : root(std::move(body.mTask)), place(body.mPlace), owner(std::move(ownerLife)) {
    current = root->mFrame;
    current->task = this;
}

void TaskState::Advance() {
    wait = nullptr;
    if (IsRunning() && !current->self.IsCut()) {
        executing = true;
        current->handle.resume();
        executing = false;
    }
    if (!root) return;
    if (const std::exception_ptr error = root->mFrame->error) {
        failed = true;
        LogException(error, place);
    }
    if (root->mFrame->finished || !IsRunning()) Stop();
}

void TaskState::Stop() {
    stopped = true;
    // A running frame cannot be destroyed under itself. The task is only marked here, and Advance
    // calls Stop again once the coroutine has suspended.
    if (executing) return;
    wait = nullptr;
    // Moved out first: a local's destructor may come back to this task.
    std::exchange(root, std::nullopt);
}

bool TaskState::AbandonDeadFrames() {
    TaskFrame* outermostDead = nullptr;
    // Walks from the innermost frame to the root and gives up everything from the outermost dead
    // frame inwards. If A awaits B, B awaits C and B's object is gone, `current` becomes A, even
    // if C's object still lives. A dead root stops the task.
    for (TaskFrame* frame = current; frame; frame = frame->caller) {
        if (frame->self.IsCut()) outermostDead = frame;
    }
    if (!outermostDead) return false;
    current = outermostDead->caller;
    if (!current) Stop();
    return current != nullptr;
}

}  // namespace detail

bool Wait::Begin(detail::TaskFrame& frame) {
    detail::TaskState& task = *frame.task;
    if (!task.IsRunning() || frame.self.IsCut()) return true;
    // Returning false goes on without suspending, so a condition that already holds costs no
    // frame. If the predicate stopped the task, it stays suspended for Advance to release.
    if (predicate && Ask(*this)) return !task.IsRunning();
    const Time& time = GetTime();
    task.wait = this;
    // A duration that is not a number would never be over.
    const double duration = seconds > 0 ? seconds : 0;
    task.deadline = duration + (kind == Kind::RealSeconds ? time.realNow : time.now);
    task.waitFrame = time.frame;
    task.waitPass = TaskScheduler::Current().Pass();
    return true;
}

Wait Until(std::function<bool()> predicate) {
    return {.kind = Wait::Kind::Until, .predicate = std::move(predicate)};
}

Wait While(std::function<bool()> predicate) {
    return Until([predicate = std::move(predicate)] { return !predicate(); });
}

bool TaskHandle::IsRunning() const {
    return mState && mState->IsRunning();
}

bool TaskHandle::HasFailed() const {
    return mState && mState->failed;
}

void TaskHandle::Stop() const {
    // The local copy keeps the state alive even if destroying the frames destroys this handle too.
    if (const auto state = mState) state->Stop();
}

Wait TaskHandle::operator co_await() const {
    // The predicate holds a copy of the handle, so the state outlasts the scheduler's entry. An
    // empty handle is not running, so awaiting it goes on at once.
    return {.kind = Wait::Kind::Join, .predicate = [task = *this] { return !task.IsRunning(); }};
}

TaskHandle Spawn(TaskBody body) {
    return StartOwned(std::move(body), {});
}

TaskHandle Spawn(const Tracked& owner, TaskBody body) {
    return StartOwned(std::move(body), owner.GetLifeline());
}

TaskScheduler& TaskScheduler::Current() {
    return World::Current().Get<TaskScheduler>();
}

std::shared_ptr<detail::TaskState> TaskScheduler::Add(TaskBody body, Lifeline owner) {
    return mTasks.emplace_back(
        std::make_shared<detail::TaskState>(std::move(body), std::move(owner)));
}

void TaskScheduler::Run(Phase phase) {
    ++mPass;
    const Time& time = GetTime();
    bool anyEnded = false;
    // The count is fixed first, so tasks started during the pass wait for the next one. Access is
    // by index because starting a task may reallocate the list.
    for (std::size_t i = 0, count = mTasks.size(); i < count; ++i) {
        detail::TaskState& task = *mTasks[i];
        if (!task.IsRunning()) {
            task.Stop();
        } else if (task.AbandonDeadFrames() || (task.wait && IsDue(task, phase, time))) {
            task.Advance();
        }
        anyEnded |= !task.root;
    }
    if (!anyEnded) return;
    ResumeJoiners();
    std::erase_if(mTasks, [](const auto& task) { return !task->root; });
}

bool TaskScheduler::IsDue(detail::TaskState& task, Phase phase, const Time& time) const {
    // Sums of frame times fall a hair short of round durations.
    constexpr double kSlack = 1e-5;
    if (task.waitPass == mPass) return false;
    const bool laterFrame = phase == Phase::Tasks && time.frame > task.waitFrame;
    switch (task.wait->kind) {
        case Wait::Kind::NextFrame: return laterFrame;
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
        case Wait::Kind::FixedStep: return phase == Phase::FixedStep;
        // With a deadline of 10.5 and a clock at 10.499995, the slack gives 10.500005, so the wait
        // ends now and not a frame later.
        case Wait::Kind::Seconds: return laterFrame && time.now + kSlack >= task.deadline;
        case Wait::Kind::RealSeconds: return laterFrame && time.realNow + kSlack >= task.deadline;
        case Wait::Kind::Until:
        case Wait::Kind::Join: return phase == Phase::Tasks && AskAgain(task);
    }
    return false;
}

/// Whoever awaited a task that has just ended goes on in the same pass, whichever started first.
void TaskScheduler::ResumeJoiners() {
    // Goes from newest to oldest so that ends can cascade: if task 0 awaits 1 and 1 awaits 2, the
    // end of 2 can finish 1 and then resume 0 in one sweep.
    for (std::size_t i = mTasks.size(); i-- > 0;) {
        detail::TaskState& task = *mTasks[i];
        if (!task.IsRunning() || !task.wait || task.wait->kind != Wait::Kind::Join) continue;
        if (task.AbandonDeadFrames() || (task.wait && Ask(*task.wait))) task.Advance();
    }
}

void TaskScheduler::StopOrphans() {
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        if (mTasks[i]->owner.IsCut()) mTasks[i]->Stop();
    }
}

void TaskScheduler::StopAll() {
    // Destructors run by Stop may start new tasks, so the list is taken out before it is walked,
    // and the loop repeats until none are added.
    while (!mTasks.empty()) {
        for (const auto& task : std::exchange(mTasks, {})) task->Stop();
    }
}

}  // namespace quillmere::engine
