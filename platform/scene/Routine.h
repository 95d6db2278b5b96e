#pragma once
// Stepwise routines: C++ coroutines owned by a component and resumed by the world's frame loop.
//
//   Routine Blink() { for (;;) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine may await another routine; the outer one resumes when the inner one returns.
#include <coroutine>
#include <functional>
#include <utility>

namespace platform {

class Component;

namespace detail {

enum class WaitKind { None, GameSeconds, RealSeconds, Frames, Until, EndOfFrame };

struct RoutineTask;

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToParent {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };

        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToParent final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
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

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    struct RunInner {
        Handle inner;
        bool await_ready() noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume() noexcept {}
    };
    // Awaiting a routine runs it inside the awaiting one.
    RunInner operator co_await() const noexcept { return RunInner{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {

// Sets what the running routine waits for.
void SetWait(Routine::Handle routine, WaitKind kind, double amount, std::function<bool()> until = {});

template <WaitKind Kind>
struct TimedWait {
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { SetWait(routine, Kind, amount); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Waits this many seconds of game time (paused at time scale 0).
inline auto WaitSeconds(float seconds) { return detail::TimedWait<detail::WaitKind::GameSeconds>{seconds}; }
// Waits this many seconds of real time, whatever the time scale.
inline auto WaitRealSeconds(float seconds) { return detail::TimedWait<detail::WaitKind::RealSeconds>{seconds}; }
// Waits this many frames; one frame resumes in the next frame.
inline auto WaitFrames(int frames) { return detail::TimedWait<detail::WaitKind::Frames>{static_cast<double>(frames)}; }
// Resumes after the frame has been drawn.
inline auto WaitEndOfFrame() { return detail::TimedWait<detail::WaitKind::EndOfFrame>{0}; }
// Resumes in the first later frame in which `condition` holds.
inline auto WaitUntil(std::function<bool()> condition) {
    struct Until {
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle routine) { detail::SetWait(routine, detail::WaitKind::Until, 0, std::move(condition)); }
        void await_resume() const noexcept {}
    };
    return Until{std::move(condition)};
}

}  // namespace platform
