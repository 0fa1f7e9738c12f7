#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/scene/component.h"

namespace quillmere::quib {

/// Runs work from other threads as tasks of its object. Only the `Enqueue` family may be called
/// off the main thread. What is still queued when it is destroyed never runs.
class MainThreadDispatcher final : public engine::Component {
public:
    void Enqueue(std::function<void()> action);
    void EnqueueRoutine(std::function<engine::Task<>()> routine);
    /// The future holds true once the action has run, or what it threw.
    std::future<bool> EnqueueAsync(std::function<void()> action);

    /// Starts everything queued, and whatever that queues in turn. Runs every frame.
    void updateExecutionQueue();

private:
    void OnUpdate() override { updateExecutionQueue(); }
    void OnDestroy() override;
    std::function<engine::Task<>()> TakeNext();

    std::mutex mLock;
    std::deque<std::function<engine::Task<>()>> _executionQueue;
};

}  // namespace quillmere::quib
