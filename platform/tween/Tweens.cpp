/*
 * Runs the tweens of one world in slots addressed by index. Make fills a slot, Advance steps the
 * live ones, Step turns elapsed time into loops and a value, and Finish or End retires the slot.
 * User getters, setters and completion calls may make or kill tweens while this code runs, so a
 * slot still needed after such a call is looked up again by generation. Clearing and reuse of
 * ended slots wait until no pass and no callback is under way.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

// Every value type travels as four floats; the unused ones stay 0.
Vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
Vec4 Pack(Vec2 v) { return {v, 0.0f, 0.0f}; }
Vec4 Pack(Vec3 v) { return {v, 0.0f}; }
Vec4 Pack(Vec4 v) { return v; }
Vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T Unpack(Vec4 v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, Color>) {
        return Color{v.x, v.y, v.z, v.w};
    } else {
        // The vector constructors drop the trailing components, which undoes Pack: a Vec2 takes
        // back x and y.
        return T(v);
    }
}

}  // namespace

// The world must outlive this object, because the destructor unregisters from it.
Tweens::Tweens(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Tweens, *this);
}

Tweens::~Tweens() {
    Orphan();  // handles read as inert while the slots go
    world_.RemoveSystem(*this);
}

Tweens& Tweens::Of(World& world) { return world.Service<Tweens>(); }

Tweens* Tweens::ForCurrentWorld() {
    World* world = World::Current();
    if (!world) Log::Error("tween not started: no world runs on this thread");
    return world ? &Of(*world) : nullptr;
}

template <class T>
Tween Tweens::Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter || !setter) {
        Log::Error("tween not started: it needs both a getter and a setter");
        return {};
    }
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Freed slots go first, and a chunk is added only when every slot is in use or waiting for
        // release. The 1025th slot ever handed out brings the second chunk.
        if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Chunk>());
        index = used_++;
    }
    Slot& slot = At(index);
    // The generation survives the reset. If it fell back to 1, an old handle could match the new
    // tween.
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.live = true;
    slot.duration = std::max(duration, 0.0f);
    slot.to = Pack(end);
    slot.access = Access<T>{std::move(getter), std::move(setter)};
    // Advance raises advances_ before it visits slots, so this mark equals the number of the
    // running pass. Outside a pass 0 is used, which no pass number matches, as they start at 1.
    slot.bornIn = advancing_ ? advances_ : 0;
    ++active_;
    return Tween(*this, index, generation);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    Tweens* tweens = ForCurrentWorld();
    return tweens ? tweens->Make(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    Tweens* tweens = ForCurrentWorld();
    return tweens ? tweens->Make(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    Tweens* tweens = ForCurrentWorld();
    return tweens ? tweens->Make(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tweens::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration) {
    Tweens* tweens = ForCurrentWorld();
    return tweens ? tweens->Make(std::move(getter), std::move(setter), end, duration) : Tween();
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    Tweens* tweens = ForCurrentWorld();
    return tweens ? tweens->Make(std::move(getter), std::move(setter), end, duration) : Tween();
}

template <class Owner>
int Tweens::KillAllOf(Owner& target, bool complete) {
    // A world that never made tweens has none to kill.
    Tweens* tweens = target.world().template FindService<Tweens>();
    if (!tweens) return 0;
    int killed = 0;
    // Fixed up front, so slots first used by callbacks during the sweep are not visited.
    const std::uint32_t count = tweens->used_;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Slot& slot = tweens->At(i);
        if (!slot.live || !slot.target.IsOf(target)) continue;
        ++killed;
        if (complete) {
            tweens->Finish(i, true);
        } else {
            tweens->End(i);
        }
    }
    tweens->ReleaseIfIdle();
    return killed;
}

int Tweens::KillAll(Component& target, bool complete) { return KillAllOf(target, complete); }

int Tweens::KillAll(SceneObject& target, bool complete) { return KillAllOf(target, complete); }

void Tweens::Run(World& world, float seconds) { Advance(seconds, world.time().unscaledDeltaTime()); }

void Tweens::Advance(float gameSeconds, float realSeconds) {
    // A callback that advances again would move tweens twice in one frame, so the nested call does
    // nothing.
    if (advancing_) return;
    advancing_ = true;
    ++advances_;
    const std::uint32_t count = used_;
    for (std::uint32_t first = 0; first < count; first += kChunkSize) {
        Chunk& chunk = *chunks_[first / kChunkSize];  // chunks stay put if more are added meanwhile
        const std::uint32_t size = std::min(kChunkSize, count - first);
        for (std::uint32_t i = 0; i < size; ++i) {
            const Slot& slot = chunk[i];
            // A tween made during the pass may take a free slot that the loop has yet to reach, so
            // the fixed count alone would not keep it out.
            if (!slot.live || slot.bornIn == advances_) continue;
            Step(first + i, slot.realTime ? realSeconds : gameSeconds);
        }
    }
    // Must be cleared first, or ReleaseIfIdle would do nothing and the slots that ended in this
    // pass would stay unreleased.
    advancing_ = false;
    ReleaseIfIdle();
}

Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= used_) return nullptr;
    Slot& slot = At(index);
    return slot.live && slot.generation == generation ? &slot : nullptr;
}

void Tweens::Step(std::uint32_t index, double seconds) {
    Slot* slot = &At(index);
    const std::uint32_t generation = slot->generation;
    // Checked before anything else, so that neither the getter nor the setter touches an owner
    // that is going away.
    if (slot->target.Over()) {
        End(index);
        return;
    }
    // A tween that has not started goes on even at 0 seconds, so without a delay it reads its
    // start value in a frame where time stands still.
    if (slot->paused || (slot->started && seconds <= 0)) return;  // nothing moves: no write
    if (!slot->started) {
        slot->delayLeft -= seconds;
        if (slot->delayLeft > 0) return;
        // With 0.1 s of delay left and a frame of 0.25 s, delayLeft drops to -0.15 and the first
        // loop begins with 0.15 s played.
        seconds = -slot->delayLeft;  // the rest of the frame already plays
        slot->delayLeft = 0;
        const Vec4 from = Read(*slot);
        slot = Find(index, generation);  // the getter may have killed it
        if (!slot) return;
        slot->from = from;
        slot->started = true;
    }
    slot->played += seconds;
    slot->time += seconds;
    const double duration = slot->duration;
    if (duration <= 0 || slot->time >= duration) {
        // A long frame can pass several loops: at duration 0.5 and time 1.2, passed is 2 and 0.2 s
        // carries over. From loop 0 that completes a tween of 2 loops, while one of 3 goes on in
        // loop 2. A zero duration counts as one loop per step, which avoids dividing by 0.
        const double passed = duration > 0 ? std::floor(slot->time / duration) : 1;
        if (slot->loops >= 0 && slot->loop + passed >= slot->loops) {
            Finish(index, true);
            return;
        }
        slot->time = duration > 0 ? std::clamp(slot->time - passed * duration, 0.0, duration) : 0;
        // An endless tween keeps only whether its loop is even or odd. That is enough for the Yoyo
        // direction, and the count cannot overflow.
        slot->loop = slot->loops < 0 ? static_cast<int>(std::fmod(slot->loop + passed, 2.0))
                                     : slot->loop + static_cast<int>(passed);
    }
    Write(*slot, ValueAt(*slot));
}

void Tweens::Finish(std::uint32_t index, bool write) {
    Slot* slot = &At(index);
    if (slot->completing) return;  // completed again from its own final write
    slot->completing = true;
    const std::uint32_t generation = slot->generation;
    if (write) {
        // A tween completed before its start still needs its start value, because a Yoyo with an
        // even number of loops ends there.
        if (!slot->started) {
            const Vec4 from = Read(*slot);
            slot = Find(index, generation);
            if (!slot) return;
            slot->from = from;
            slot->started = true;
        }
        Write(*slot, FinalValue(*slot));
        slot = Find(index, generation);  // the setter may have killed it
        if (!slot) return;
    }
    // Taken out before End, which may release the slot at once and clear the callback. Ending
    // before the call means the handle already reads as inert inside it.
    std::function<void()> completed = std::exchange(slot->onComplete, nullptr);
    End(index);
    if (completed) {
        ++callbacks_;
        completed();
        --callbacks_;
    }
    ReleaseIfIdle();
}

// The slot must be live. Ending it twice would count active_ down twice and list the index twice,
// so two tweens could later share one slot. Raising the generation makes handles inert at once,
// even while the release is still pending.
void Tweens::End(std::uint32_t index) {
    Slot& slot = At(index);
    slot.live = false;
    ++slot.generation;
    --active_;
    ended_.push_back(index);
    ReleaseIfIdle();
}

void Tweens::Restart(std::uint32_t index) {
    Slot& slot = At(index);
    slot.paused = false;
    slot.loop = 0;
    slot.time = 0;
    slot.played = 0;
    slot.delayLeft = slot.delay;
    // Before the start there is no start value to write. The setter runs last, when the counters
    // are already reset, as it may kill this tween.
    if (slot.started) Write(slot, slot.from);
}

// A running getter or setter is stored in its slot, so clearing the slot during the call would
// destroy the function being executed.
void Tweens::ReleaseIfIdle() {
    if (!advancing_ && callbacks_ == 0 && !ended_.empty()) ReleaseEnded();
}

void Tweens::ReleaseEnded() {
    // Dropping a getter or setter may run a capture's destructor, which may end more tweens.
    ++callbacks_;
    // Goes by index and rereads the size, because tweens ended by those destructors are appended
    // to the list during the loop.
    for (std::size_t i = 0; i < ended_.size(); ++i) {
        const std::uint32_t index = ended_[i];
        Slot& slot = At(index);
        slot.access = std::monostate{};
        slot.onComplete = nullptr;
        slot.target = Lifetime();
        // Handed back only once it is cleared, so a tween made by one of those destructors cannot
        // take a slot that is half released.
        free_.push_back(index);
    }
    ended_.clear();
    --callbacks_;
}

Vec4 Tweens::Read(Slot& slot) {
    ++callbacks_;
    const Vec4 value = std::visit(
        [](auto& access) -> Vec4 {
            if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                return Vec4{0.0f};
            } else {
                return Pack(access.get());
            }
        },
        slot.access);
    --callbacks_;
    return value;
}

void Tweens::Write(Slot& slot, Vec4 value) {
    ++callbacks_;
    std::visit(
        [value](auto& access) {
            using A = std::decay_t<decltype(access)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = std::decay_t<decltype(access.get())>;
                access.set(Unpack<T>(value));
            }
        },
        slot.access);
    --callbacks_;
}

Vec4 Tweens::ValueAt(const Slot& slot) const {
    const float t = slot.duration > 0 ? static_cast<float>(slot.time / slot.duration) : 1.0f;
    // Odd Yoyo loops mirror time before easing: a fifth of the way into loop 1 the curve is read
    // at 0.8, so the way back retraces the way out.
    const bool forward = slot.loopType == LoopType::Restart || slot.loop % 2 == 0;
    const float eased = Evaluate(slot.ease, forward ? t : 1 - t);
    return slot.from + (slot.to - slot.from) * eased;
}

// A Yoyo of 2 loops ends at the start value, one of 3 at the end value. An endless tween completed
// by hand also goes to the end value.
Vec4 Tweens::FinalValue(const Slot& slot) const {
    const bool endsForward = slot.loopType == LoopType::Restart || slot.loops < 0 || (slot.loops - 1) % 2 == 0;
    return endsForward ? slot.to : slot.from;
}

}  // namespace platform
