// Routines: C++20 coroutines that wait game time, a frame, the end of the frame or a condition.
//
//   engine::Routine Door::Open() {
//       co_await engine::Wait(0.5f);
//       co_await engine::Until([this] { return fullyOpen; });
//   }
//   StartRoutine(Open());
//
// A routine belongs to the component that started it; co_await of another Routine runs it inline.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

namespace detail {
struct RoutineState;
class RoutineScheduler;
}

/// A routine body; start it with Component::StartRoutine or co_await it from another routine.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    /// Gives up ownership of the coroutine frame.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Identifies a started routine so it can be stopped; a default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void WaitSecondsOn(RoutineState& s, float seconds);
void WaitFrameOn(RoutineState& s);
void WaitEndOfFrameOn(RoutineState& s);
void WaitConditionOn(RoutineState& s, std::function<bool()> condition, bool resumeWhen);

template <class Arm>
struct Awaiter {
    Arm arm;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { arm(*h.promise().state); }
    void await_resume() const noexcept {}
};
template <class Arm>
Awaiter<Arm> MakeAwaiter(Arm arm) {
    return {std::move(arm)};
}
}  // namespace detail

/// Waits `seconds` of game time (frozen while the time scale is 0); resumes on a later frame.
inline auto Wait(float seconds) {
    return detail::MakeAwaiter([seconds](detail::RoutineState& s) { detail::WaitSecondsOn(s, seconds); });
}
/// Waits until the next frame's routine pass.
inline auto NextFrame() {
    return detail::MakeAwaiter([](detail::RoutineState& s) { detail::WaitFrameOn(s); });
}
/// Waits until the end of the current frame, after rendering.
inline auto EndOfFrame() {
    return detail::MakeAwaiter([](detail::RoutineState& s) { detail::WaitEndOfFrameOn(s); });
}
/// Waits, checking once per frame, until `condition` holds.
inline auto Until(std::function<bool()> condition) {
    return detail::MakeAwaiter(
        [c = std::move(condition)](detail::RoutineState& s) mutable { detail::WaitConditionOn(s, std::move(c), true); });
}
/// Waits, checking once per frame, while `condition` holds.
inline auto While(std::function<bool()> condition) {
    return detail::MakeAwaiter(
        [c = std::move(condition)](detail::RoutineState& s) mutable { detail::WaitConditionOn(s, std::move(c), false); });
}

}  // namespace engine
