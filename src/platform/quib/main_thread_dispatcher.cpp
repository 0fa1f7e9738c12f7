#include "platform/quib/main_thread_dispatcher.h"

#include <deque>
#include <mutex>

#include "engine/scene/world.h"

namespace quillmere::quib {

struct MainThreadDispatcher::Queue {
    static std::shared_ptr<Queue> Shared() {
        static engine::WorldLocal<std::shared_ptr<Queue>> sQueue;
        if (!*sQueue) sQueue = std::make_shared<Queue>();
        return *sQueue;
    }

    /// Empty when nothing waits.
    std::function<void()> TakeNext() {
        const std::scoped_lock guard(lock);
        if (actions.empty()) return {};
        auto next = std::move(actions.front());
        actions.pop_front();
        return next;
    }

    std::mutex lock;
    std::deque<std::function<void()>> actions;
};

MainThreadDispatcher::MainThreadDispatcher()
    : _executionQueue(Queue::Shared()),
      mSelf(std::make_shared<engine::Ref<MainThreadDispatcher>>(this)) {}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    EnqueueRoutine([action = std::move(action)]() -> engine::Task<> {
        action();
        co_await engine::NextFrame();
    });
}

void MainThreadDispatcher::EnqueueRoutine(std::function<engine::Task<>()> routine) {
    const std::scoped_lock lock(_executionQueue->lock);
    _executionQueue->actions.push_back([self = mSelf, routine = std::move(routine)] {
        if (*self) (*self)->StartTask(routine);
    });
}

std::future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    const auto task = std::make_shared<std::packaged_task<bool()>>([action = std::move(action)] {
        action();
        return true;
    });
    std::future<bool> done = task->get_future();
    Enqueue([task] { (*task)(); });
    return done;
}

void MainThreadDispatcher::updateExecutionQueue() {
    while (const auto action = _executionQueue->TakeNext()) action();
}

void MainThreadDispatcher::OnDestroy() {
    const std::scoped_lock lock(_executionQueue->lock);
    _executionQueue->actions.clear();
}

}  // namespace quillmere::quib
