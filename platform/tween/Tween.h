#pragma once
// A handle to one running tween, also its builder: Tweens::To(...).SetEase(...).SetDelay(...).
// Once the tween has completed or been killed, the handle is inert and every call does nothing.
#include <cstdint>
#include <functional>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class Tweens;
class SceneObject;
class Component;

// Restart: every loop plays from the start value. Yoyo: every other loop plays backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts and reads its start value; only before it has started.
    Tween& SetDelay(float seconds);
    // Real time keeps running while the game is paused or slowed; game time (the default) does not.
    Tween& SetUpdate(bool realTime);
    // Each loop is one run over the duration; -1 loops forever and never completes.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called once, after the value reached the end of the last loop (or on Kill(true)).
    Tween& OnComplete(std::function<void()> call);
    // The tween dies silently, with no further writes, once its owner's destruction is asked for.
    Tween& SetTarget(Component& owner);
    Tween& SetTarget(SceneObject& owner);

    // Without completion the value stays where it is and OnComplete is not called; with
    // completion the value jumps to the end of the last loop and OnComplete is called.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value at once, then plays again from the first loop, delay included.
    void Restart();

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused, delay included
    // Seconds played since the start, over every loop, delay excluded.
    float Elapsed() const;

private:
    friend class Tweens;
    Tween(Tweens& owner, std::uint32_t index, std::uint32_t generation);
    // Calls change(tweens, slot) when the tween is still live.
    template <class F>
    void With(F&& change) const;

    Ref<Tweens> owner_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
