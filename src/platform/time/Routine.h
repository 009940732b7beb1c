#pragma once
/// Routines: coroutines that wait across frames. A function returning Routine may co_await
/// nextFrame(), waitSeconds(s), waitRealtime(s), endOfFrame(), waitUntil(f) or waitWhile(f).
/// Started by a component (Component::startRoutine), a routine runs at once up to its first
/// wait and is then resumed by the engine's scheduler in step 6 of the frame (step 9 for
/// endOfFrame). It ends with its owner.
///
/// A coroutine lambda keeps its captures in the closure object, not in the coroutine frame:
/// the closure must outlive the routine. Prefer member functions or functions whose
/// parameters are taken by value (parameters are copied into the frame).

#include "platform/time/CoroutineCompat.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace wm {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, Condition };
    Kind kind = Kind::None;
    double seconds = 0;
    /// Condition: pred(ctx) is polled once per frame; the routine goes on when it returns true.
    bool (*pred)(const void* ctx) = nullptr;
    const void* ctx = nullptr;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives the coroutine to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint32_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct SimpleWait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(coro::coroutine_handle<P> h) const noexcept {
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};

template <class F, bool Expect> struct ConditionWait {
    F fn;
    static bool poll(const void* ctx) { return static_cast<bool>((*static_cast<const F*>(ctx))()) == Expect; }
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(coro::coroutine_handle<P> h) const noexcept {
        // The awaiter lives in the coroutine frame while the routine is suspended.
        h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0, &poll, &fn};
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the next frame.
inline detail::SimpleWait nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, nullptr, nullptr}};
}
/// Resumes once `seconds` of scaled time have passed (never before the next frame).
inline detail::SimpleWait waitSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, nullptr, nullptr}};
}
/// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::SimpleWait waitRealtime(double seconds) {
    return {{RoutineWait::Kind::Realtime, seconds, nullptr, nullptr}};
}
/// Resumes at the end of the current frame (step 9), after rendering data is final.
inline detail::SimpleWait endOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame, 0, nullptr, nullptr}};
}
/// Resumes in the first frame (after this one) in which `fn()` is true.
template <class F> detail::ConditionWait<F, true> waitUntil(F fn) {
    return {std::move(fn)};
}
/// Resumes in the first frame (after this one) in which `fn()` is false.
template <class F> detail::ConditionWait<F, false> waitWhile(F fn) {
    return {std::move(fn)};
}

} // namespace wm
