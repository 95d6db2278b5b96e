#pragma once
// Runs a world's stepwise routines, delayed calls and repeating timers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace platform {

class Component;
class Time;

namespace detail {

struct RoutineTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine root;
    Routine::Handle leaf;  // the innermost routine that is running or waiting
    WaitKind wait = WaitKind::None;
    double amount = 0;
    std::function<bool()> until;
    std::uint64_t waitFrame = 0;  // frame in which the wait began; it does not count towards it
    bool ended = false;
};

}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    std::uint64_t Start(Component* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component* owner);

    std::uint64_t AddTimer(Component* owner, double delay, double period, std::function<void()> call);
    void CancelTimer(std::uint64_t id);
    void CancelTimers(const Component* owner);

    // After the frame step: routines whose wait is over, then due timers.
    void ResumeRoutines();
    void RunTimers();
    // After drawing: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    std::size_t RoutineCount() const;
    std::size_t TimerCount() const;

private:
    struct Timer {
        std::uint64_t id;
        Component* owner;
        double remaining;
        double period;
        std::function<void()> call;
        std::uint64_t startFrame;
        bool ended = false;
    };

    bool Ready(detail::RoutineTask& task);
    void Resume(detail::RoutineTask& task);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;  // nesting of resumptions; ended frames are freed only outside them
};

}  // namespace platform
