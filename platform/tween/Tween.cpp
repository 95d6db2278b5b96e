/*
 * Forwards calls on a tween handle to the pooled slot it names. A handle keeps a slot index and
 * the generation that slot had when the tween was made. Each call goes through With, which looks
 * the slot up again and does nothing if the pool is gone or the generation has moved on. Builder
 * calls write into the slot directly, while Kill and Restart go back to the pool, which may run
 * user callbacks.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace platform {

Tween::Tween(Tweens& owner, std::uint32_t index, std::uint32_t generation)
    : owner_(owner), index_(index), generation_(generation) {}

template <class F>
void Tween::With(F&& change) const {
    Tweens* tweens = owner_.get();
    if (!tweens) return;
    if (Tweens::Slot* slot = tweens->Find(index_, generation_)) change(*tweens, *slot);
}

Tween& Tween::SetEase(Ease ease) {
    With([&](Tweens&, auto& slot) { slot.ease = ease; });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    With([&](Tweens&, auto& slot) {
        if (slot.started) return;
        slot.delay = std::max(seconds, 0.0f);
        // Negative delays count as none. Setting the delay again before the start replaces what is
        // left of the old one.
        slot.delayLeft = slot.delay;
    });
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    With([&](Tweens&, auto& slot) { slot.realTime = realTime; });
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    With([&](Tweens&, auto& slot) {
        // Any negative count is stored as -1: -5 gives -1, 0 gives 1 and 3 stays 3.
        slot.loops = loops < 0 ? -1 : std::max(loops, 1);
        slot.loopType = type;
    });
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    With([&](Tweens&, auto& slot) { slot.onComplete = std::move(call); });
    return *this;
}

Tween& Tween::SetTarget(Component& owner) {
    With([&](Tweens&, auto& slot) { slot.target = Lifetime(owner); });
    return *this;
}

Tween& Tween::SetTarget(SceneObject& owner) {
    With([&](Tweens&, auto& slot) { slot.target = Lifetime(owner); });
    return *this;
}

void Tween::Kill(bool complete) {
    // Finish and End take a bare index, so they must only be reached once With has matched the
    // generation.
    With([&](Tweens& tweens, auto&) {
        if (complete) {
            tweens.Finish(index_, true);
        } else {
            tweens.End(index_);
        }
    });
}

void Tween::Pause() {
    With([](Tweens&, auto& slot) { slot.paused = true; });
}

void Tween::Play() {
    With([](Tweens&, auto& slot) { slot.paused = false; });
}

void Tween::Restart() {
    With([&](Tweens& tweens, auto&) { tweens.Restart(index_); });
}

bool Tween::IsActive() const {
    bool active = false;
    With([&](Tweens&, auto&) { active = true; });
    return active;
}

bool Tween::IsPlaying() const {
    bool playing = false;
    With([&](Tweens&, auto& slot) { playing = !slot.paused; });
    return playing;
}

float Tween::Elapsed() const {
    float elapsed = 0;
    With([&](Tweens&, auto& slot) { elapsed = static_cast<float>(slot.played); });
    return elapsed;
}

}  // namespace platform
