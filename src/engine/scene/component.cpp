/*
 * Drives a component through its life and owns the handles of its tasks. Changes of the object or
 * of the enabled flag lead to Reconcile, which compares what should run with what does and calls
 * the hooks that are due. Hooks go through RunHook, so one that throws is logged and the caller
 * carries on.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/scene/schema.h"
#include "engine/scene/task_scheduler.h"
#include "engine/scene/tree.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (IsActive()) World::MarkChanged();
    Reconcile();
}

TaskHandle Component::StartTask(TaskBody body) {
    if (!IsActive()) {
        LogWarning(fmt::format("{} on hidden {} cannot start a task", TypeName(typeid(*this)),
                               mObject->Path()));
        return {};
    }
    // Handles of ended tasks are dropped here, or the list would grow with each start.
    std::erase_if(mTasks, [](const TaskHandle& task) { return !task.IsRunning(); });
    // Listed before its first step, which may already hide the object.
    const auto task = TaskScheduler::Current().Add(std::move(body), GetLifeline());
    mTasks.emplace_back(task);
    task->Advance();
    return TaskHandle(task);
}

void Component::StopAllTasks() {
    // The list is emptied first, so a task that comes back here while stopping finds nothing left
    // to stop.
    for (const TaskHandle& task : std::exchange(mTasks, {})) task.Stop();
}

void Component::DestroyComponent() {
    Tree::Current().Doom(*this);
}

const ComponentType* Component::Type() const {
    if (!mType) mType = ComponentType::Find(typeid(*this));
    return mType;
}

void Component::Reconcile() {
    if (!IsActive()) {
        if (!mTasks.empty()) StopAllTasks();
    } else if (!mCreated) {
        // Set before the hook, which may lead back here and must not cause a second OnCreate.
        mCreated = true;
        RunHook(&Component::OnCreate);
    }
    // Worked out after OnCreate, which may have hidden the object or disabled this component.
    const bool shouldRun = mCreated && !mFinished && IsActiveAndEnabled();
    if (shouldRun == mRunning) return;
    mRunning = shouldRun;
    if (mRunning) Tree::Current().Enlist(*this);
    RunHook(mRunning ? &Component::OnEnable : &Component::OnDisable);
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        LogException(std::current_exception(),
                     fmt::format("a hook of {} on {}", TypeName(typeid(*this)), mObject->Path()));
    }
}

void Component::Finish() {
    if (std::exchange(mFinished, true)) return;
    // With mFinished set this can only switch off, so a running component gets OnDisable before
    // OnDestroy.
    Reconcile();
    if (mCreated) RunHook(&Component::OnDestroy);
    StopAllTasks();
}

}  // namespace quillmere::engine
