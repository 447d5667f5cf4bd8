#pragma once

// Timed routines: C++20 coroutines owned by a behaviour.
//
//   platform::Routine Blink() {
//       co_await platform::WaitForSeconds{0.5f};
//       ...
//   }
//   StartCoroutine(Blink());

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class World;
struct RoutineState;

/// The return type of a routine. Move-only; starting it hands it to the scheduler.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    /// `co_await OtherRoutine()` runs it to its end before going on.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class RoutineStatus { Running, Finished, Aborted };

/// A handle to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    RoutineStatus status() const;
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

/// Resumes on the first frame whose scaled time has moved on by `seconds`; 0 resumes next frame.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// The same on unscaled time, so it runs while the game is paused.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after the updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after the late updates; runs at time scale 0 too.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame, from the next one on, in which `predicate` holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame, from the next one on, in which `predicate` no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
