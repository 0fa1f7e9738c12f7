#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <utility>

#include "engine/base/ref.h"

namespace quillmere::engine {

namespace detail {

struct TaskState;

/// What every coroutine of a task knows: the task it runs in, and who called it.
struct TaskFrame {
    TaskState* task = nullptr;
    TaskFrame* caller = nullptr;
    std::coroutine_handle<> handle;
    std::exception_ptr error;
    /// The object whose member function this is, if it is one.
    Lifeline self;
    bool finished = false;

    /// The coroutine that runs after this one starts (as a callee of `from`) or finishes.
    std::coroutine_handle<> Enter(TaskFrame& from);
    std::coroutine_handle<> Leave();

    struct FinalAwaiter {
        TaskFrame& frame;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
            return frame.Leave();
        }
        void await_resume() const noexcept {}
    };
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct TaskResult : TaskFrame {
    std::optional<T> value;
    void return_value(T result) { value = std::move(result); }
    T Take() {
        if (!value) throw NoneError("the object of an awaited task was destroyed");
        return std::move(*value);
    }
};

template <>
struct TaskResult<void> : TaskFrame {
    void return_void() {}
    void Take() {}
};

}  // namespace detail

/// A coroutine that runs over several frames. Calling one does nothing yet: `co_await` it, give it
/// to `Component::StartTask`, or `Spawn` it. Take parameters by value.
///
/// A member coroutine of a `Tracked` object never resumes after that object is gone; a task that
/// was awaiting it goes on.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskResult<T> {
        promise_type() = default;
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_convertible_v<First*, const Tracked*>) {
                this->self = first.GetLifeline();
            }
        }
        Task get_return_object() {
            this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this);
        }
    };

    Task(Task&& other) noexcept : mFrame(std::exchange(other.mFrame, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(mFrame, other.mFrame);
        return *this;
    }
    ~Task() {
        if (mFrame) mFrame->handle.destroy();
    }

    bool await_ready() const { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        return mFrame->Enter(caller.promise());
    }
    T await_resume() {
        if (mFrame->error) std::rethrow_exception(mFrame->error);
        return mFrame->Take();
    }

private:
    friend struct detail::TaskState;
    explicit Task(promise_type* frame) : mFrame(frame) {}

    promise_type* mFrame;
};

/// Thrown by awaiting a `Future` that nothing can answer any more.
class BrokenFuture : public NoneError {
public:
    using NoneError::NoneError;
};

/// Something to `co_await` inside a task; see the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, Join };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> waiter) {
        return Begin(waiter.promise());
    }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }

    /// False when there is nothing to wait for.
    bool Begin(detail::TaskFrame& frame);
    std::exception_ptr error;
};

inline Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
inline Wait FixedStep() {
    return {Wait::Kind::FixedStep};
}
/// Scaled time. Even zero seconds last until the next frame.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
/// Asks at once, then once a frame.
Wait Until(std::function<bool()> predicate);
Wait While(std::function<bool()> predicate);

/// A started task. It is true while the task runs, and awaiting it waits for any kind of end.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(std::nullptr_t) {}
    explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : mState(std::move(state)) {}

    bool IsRunning() const;
    /// It ended with an exception, which has been logged.
    bool HasFailed() const;
    /// A task that stops itself runs on to its next wait.
    void Stop() const;

    explicit operator bool() const { return IsRunning(); }
    bool operator==(const TaskHandle&) const = default;
    Wait operator co_await() const;

private:
    std::shared_ptr<detail::TaskState> mState;
};

/// What can be started: a `Task<>`, or a lambda returning one. Pass the lambda itself, uncalled,
/// so that its captures live as long as the task.
class TaskBody {
public:
    TaskBody(Task<> task, std::source_location place = std::source_location::current())
        : mTask(std::move(task)), mPlace(place) {}
    template <std::invocable Fn>
    TaskBody(Fn fn, std::source_location place = std::source_location::current())
        : TaskBody(Hold(std::move(fn)), place) {}
    template <class T>
    TaskBody(Task<T> task, std::source_location place = std::source_location::current())
        : TaskBody(Discard(std::move(task)), place) {}

private:
    friend struct detail::TaskState;
    template <class Fn>
    static Task<> Hold(Fn fn) {
        co_await fn();
    }
    template <class T>
    static Task<> Discard(Task<T> task) {
        co_await task;
    }

    Task<> mTask;
    std::source_location mPlace;
};

/// Runs a free task, at once up to its first wait.
TaskHandle Spawn(TaskBody body);
/// The same, but the task ends with `owner`.
TaskHandle Spawn(const Tracked& owner, TaskBody body);

/// A result that a callback delivers and a task awaits or polls:
/// `Future<bool> done; Request(done.Setter()); const bool ok = co_await done;`
///
/// Once every callable that `Setter` made is gone without having been called, the future is
/// broken: nothing can answer it any more. Awaiting a broken future throws `BrokenFuture`, which
/// ends the awaiting task; `co_await done.Or(fallback)` gives the fallback instead. A future whose
/// `Set` is called directly, with no setter made, never breaks.
template <class T = bool>
class Future {
public:
    void Set(T value) const { mState->value = std::move(value); }
    /// Also answers through copies of it; the last copy dropped unanswered breaks the future.
    auto Setter() const {
        auto hold = mState->setters.lock();
        if (!hold) {
            hold = std::make_shared<SetterHold>(mState);
            mState->setters = hold;
        }
        return [self = *this, hold = std::move(hold)](T value) { self.Set(std::move(value)); };
    }
    bool IsReady() const { return mState->value.has_value(); }
    bool IsBroken() const { return mState->broken && !IsReady(); }
    const T& Get() const { return mState->value.value(); }
    Task<T> operator co_await() const { return Await(*this); }
    /// The value, or `fallback` once the future is broken.
    Task<T> Or(T fallback) const { return AwaitOr(*this, std::move(fallback)); }

private:
    struct State {
        std::optional<T> value;
        bool broken = false;
        std::weak_ptr<void> setters;
    };
    struct SetterHold {
        explicit SetterHold(std::shared_ptr<State> state) : state(std::move(state)) {}
        ~SetterHold() { state->broken = true; }
        std::shared_ptr<State> state;
    };

    static Task<T> Await(Future future) {
        co_await Until([&] { return future.IsReady() || future.mState->broken; });
        if (!future.IsReady()) throw BrokenFuture("every setter of an awaited future was dropped");
        co_return future.Get();
    }
    static Task<T> AwaitOr(Future future, T fallback) {
        co_await Until([&] { return future.IsReady() || future.mState->broken; });
        co_return future.IsReady() ? future.Get() : std::move(fallback);
    }

    std::shared_ptr<State> mState = std::make_shared<State>();
};

}  // namespace quillmere::engine
