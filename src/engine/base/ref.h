#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/log.h"

namespace quillmere::engine {

/// The readable name of a type, with or without its namespaces.
std::string FullTypeName(const std::type_info& type);
std::string TypeName(const std::type_info& type);

/// Tells whether a `Tracked` object still exists. Main thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : mState(other.mState) {
        if (mState) ++mState->holders;
    }
    Lifeline(Lifeline&& other) noexcept : mState(std::exchange(other.mState, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(mState, other.mState);
        return *this;
    }
    ~Lifeline() {
        if (mState && --mState->holders == 0) delete mState;
    }

    bool IsAlive() const { return mState && mState->alive; }
    /// True when it had a target and that target is gone.
    bool IsCut() const { return mState && !mState->alive; }
    bool operator==(const Lifeline&) const = default;

private:
    friend class Tracked;
    struct State {
        int holders = 1;
        bool alive = true;
    };
    State* mState = nullptr;
};

/// Base of whatever can be the target of a `Ref` or own callbacks, subscriptions and tweens.
class Tracked {
public:
    Tracked() { mLifeline.mState = new Lifeline::State; }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { Expire(); }

    const Lifeline& GetLifeline() const { return mLifeline; }
    bool IsAlive() const { return mLifeline.IsAlive(); }

    /// Wraps a callback so that it does nothing once this object is gone, and so that an
    /// exception ends only the callback: `Request(Guard([this](bool ok) { ... }))`.
    template <class Fn>
    auto Guard(Fn fn, std::source_location place = std::source_location::current()) const {
        return [life = mLifeline, fn = std::move(fn), place]<class... Args>
            requires std::invocable<Fn&, Args...>
        (Args&&... args) {
            if (!life.IsAlive()) return;
            Contain([&] { const_cast<Fn&>(fn)(std::forward<Args>(args)...); }, place);
        };
    }

protected:
    /// From now on every `Ref` to this object reads as none, although its memory remains.
    void Expire() { mLifeline.mState->alive = false; }

private:
    Lifeline mLifeline;
};

/// Thrown by following a `Ref` that is none.
class NoneError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowNone(const std::type_info& ref, bool destroyed);

/// A weak handle to a `Tracked` object: none once the target is destroyed. `T` may be incomplete.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : mTarget(target) {
        if (target) mLifeline = target->GetLifeline();
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return mLifeline.IsAlive() ? mTarget : nullptr; }
    T* operator->() const {
        if (!mLifeline.IsAlive()) ThrowNone(typeid(Ref), mTarget != nullptr);
        return mTarget;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return mLifeline.IsAlive(); }

    /// The target as a `U`, or none when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* mTarget = nullptr;
    Lifeline mLifeline;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace quillmere::engine
