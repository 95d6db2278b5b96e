/*
 * Drives coroutines and timed calls from the frame loop. Start runs a routine up to its first
 * wait; the awaiters write that wait into its RoutineTask through SetWait, and later passes test
 * it and resume the innermost coroutine, so nested routines share one task. Stopping and
 * cancelling set a flag on the entry. Compact frees flagged entries, and does so only while
 * running_ is 0, because the code asking for the stop may itself be executing in one of them.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {

// Control goes straight back to the awaiting routine, and leaf moves with it so that the next
// resumption reaches the outer coroutine instead of this finished one. Without a parent, the no-op
// handle returns control to whoever called resume.
std::coroutine_handle<> Routine::promise_type::ReturnToParent::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) {
        if (promise.task) promise.task->leaf = Handle::from_address(promise.parent.address());
        return promise.parent;
    }
    return std::noop_coroutine();
}

// Once this returns, the coroutine goes on to its final suspend, so an awaiting parent continues
// as if the inner routine had returned normally.
void Routine::promise_type::unhandled_exception() {
    // Nothing may cross the frame loop: the routine ends and the log says why.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

// The inner routine takes over the outer one's task, so its own waits land in the task that Resume
// works on.
std::coroutine_handle<> Routine::RunInner::await_suspend(Handle outer) noexcept {
    promise_type& promise = inner.promise();
    promise.parent = outer;
    promise.task = outer.promise().task;
    if (promise.task) promise.task->leaf = inner;
    return inner;
}

namespace detail {

void SetWait(Routine::Handle routine, WaitKind kind, double amount, std::function<bool()> until) {
    RoutineTask* task = routine.promise().task;
    if (!task) return;
    task->wait = kind;
    task->amount = amount;
    task->until = std::move(until);
}

}  // namespace detail

Scheduler::~Scheduler() {
    // Frames go before their tasks; a routine's locals may hold handles but never call back here.
    tasks_.clear();
    timers_.clear();
}

std::uint64_t Scheduler::Start(Component* owner, Routine routine) {
    if (routine.done()) return 0;
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle();
    task->root.handle().promise().task = task.get();
    // The task lives on the heap, so this reference holds even if the routine starts others and
    // tasks_ reallocates.
    detail::RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return ref.id;
}

void Scheduler::Resume(detail::RoutineTask& task) {
    task.wait = detail::WaitKind::None;
    ++running_;
    task.leaf.resume();
    --running_;
    task.waitFrame = time_.frameCount();
    if (task.root.done()) task.ended = true;
}

void Scheduler::Stop(std::uint64_t id) {
    for (auto& task : tasks_) {
        if (task->id == id) task->ended = true;
    }
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& task : tasks_) {
        if (task->owner == owner) task->ended = true;
    }
    if (running_ == 0) Compact();
}

// Counts down as it tests, so it may run only once per task and frame. An inactive owner returns
// early, which freezes the wait. Example: WaitSeconds(0.5) begun in frame 10 with frames of 0.2 s
// leaves 0.3, 0.1, then -0.1, and resumes in frame 13.
bool Scheduler::Ready(detail::RoutineTask& task) {
    if (task.ended || task.owner->IsDestroying() || !task.owner->object().activeInHierarchy()) return false;
    const bool counts = task.waitFrame != time_.frameCount();
    switch (task.wait) {
        case detail::WaitKind::None: return true;
        case detail::WaitKind::GameSeconds:
            if (counts) task.amount -= time_.deltaTime();
            return counts && task.amount <= 0;
        case detail::WaitKind::RealSeconds:
            if (counts) task.amount -= time_.unscaledDeltaTime();
            return counts && task.amount <= 0;
        case detail::WaitKind::Frames:
            if (counts) task.amount -= 1;
            return counts && task.amount <= 0;
        case detail::WaitKind::Until: return counts && task.until && task.until();
        case detail::WaitKind::EndOfFrame: return false;
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    const std::size_t count = tasks_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *tasks_[i];
        if (Ready(task)) Resume(task);
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *tasks_[i];
        // waitFrame is not compared here: a wait begun earlier in this frame ends in this same
        // frame.
        if (!task.ended && task.wait == detail::WaitKind::EndOfFrame && task.owner->object().activeInHierarchy()) {
            Resume(task);
        }
    }
    Compact();
}

std::uint64_t Scheduler::AddTimer(Component* owner, double delay, double period, std::function<void()> call) {
    const std::uint64_t id = nextId_++;
    timers_.push_back(std::make_unique<Timer>(Timer{id, owner, delay, period, std::move(call), time_.frameCount()}));
    return id;
}

void Scheduler::CancelTimer(std::uint64_t id) {
    for (auto& timer : timers_) {
        if (timer->id == id) timer->ended = true;
    }
}

void Scheduler::CancelTimers(const Component* owner) {
    for (auto& timer : timers_) {
        if (timer->owner == owner) timer->ended = true;
    }
    if (running_ == 0) Compact();
}

void Scheduler::RunTimers() {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.ended || timer.startFrame == time_.frameCount()) continue;
        if (timer.owner && (timer.owner->IsDestroying() || !timer.owner->object().activeInHierarchy())) continue;
        timer.remaining -= time_.deltaTime();
        if (timer.remaining > 0) continue;
        if (timer.period > 0) {
            // The overshoot is carried over to keep the beat: -0.25 with period 1 leaves 0.75.
            // When a frame outlasts the period, the floor drops the missed calls: -0.3 with period
            // 0.1 gives 0, so a timer fires at most once per pass.
            timer.remaining = std::max(timer.remaining + timer.period, 0.0);
        } else {
            timer.ended = true;
        }
        // Keeps a CancelTimers made from inside the callback from freeing the function being
        // executed.
        ++running_;
        timer.call();
        --running_;
    }
    Compact();
}

void Scheduler::Compact() {
    if (running_ > 0) return;
    std::erase_if(tasks_, [](const auto& task) { return task->ended; });
    std::erase_if(timers_, [](const auto& timer) { return timer->ended; });
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->ended; }));
}

std::size_t Scheduler::TimerCount() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->ended; }));
}

}  // namespace platform
