#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/scene/component.h"

namespace quillmere::quib {

/// Runs work from other threads as tasks of its object. Only the `Enqueue` family may be called
/// off the main thread. All dispatchers share one queue, and destroying any of them empties it.
class MainThreadDispatcher final : public engine::Component {
public:
    MainThreadDispatcher();

    void Enqueue(std::function<void()> action);
    void EnqueueRoutine(std::function<engine::Task<>()> routine);
    /// The future holds true once the action has run, or what it threw.
    std::future<bool> EnqueueAsync(std::function<void()> action);

    /// Starts everything queued, and whatever that queues in turn. Runs every frame.
    void updateExecutionQueue();

private:
    struct Queue;

    void OnUpdate() override { updateExecutionQueue(); }
    void OnDestroy() override;

    // Both are made on the main thread, since other threads may touch neither the world nor a Ref.
    const std::shared_ptr<Queue> _executionQueue;
    const std::shared_ptr<const engine::Ref<MainThreadDispatcher>> mSelf;
};

}  // namespace quillmere::quib
