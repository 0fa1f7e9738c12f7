#include "platform/quib/main_thread_dispatcher.h"

namespace quillmere::quib {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    EnqueueRoutine([action = std::move(action)]() -> engine::Task<> {
        action();
        co_await engine::NextFrame();
    });
}

void MainThreadDispatcher::EnqueueRoutine(std::function<engine::Task<>()> routine) {
    const std::scoped_lock lock(mLock);
    _executionQueue.push_back(std::move(routine));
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
    while (auto routine = TakeNext()) StartTask(std::move(routine));
}

void MainThreadDispatcher::OnDestroy() {
    const std::scoped_lock lock(mLock);
    _executionQueue.clear();
}

std::function<engine::Task<>()> MainThreadDispatcher::TakeNext() {
    const std::scoped_lock lock(mLock);
    if (_executionQueue.empty()) return {};
    auto next = std::move(_executionQueue.front());
    _executionQueue.pop_front();
    return next;
}

}  // namespace quillmere::quib
