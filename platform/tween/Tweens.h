#pragma once
// The tweens of one world: a frame system that moves every live tween once per frame, in the
// world's tween phase. The world's owner makes one beside its world and declares it after the
// world, so that it goes first:
//
//   platform::World world;
//   platform::Tweens tweens{world};
//   platform::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetEase(platform::Ease::OutCubic).SetUpdate(true);
//
// Tweens live in pooled slots; advancing them allocates nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/math/Math.h"
#include "platform/rx/Lifetime.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class Tweens final : public FrameSystem, public Referable {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The tweens of a world, made on first use and advanced in its tween phase.
    static Tweens& Of(World& world);

    // A tween of the current world from the getter's value, read when the tween starts (after its
    // delay), to `end`. Ease OutQuad, game time, one loop unless the builder says otherwise.
    // With no world on this thread the handle is inert and the log says why.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Kills every tween whose target is exactly this owner; returns how many.
    static int KillAll(Component& target, bool complete = false);
    static int KillAll(SceneObject& target, bool complete = false);

    void Run(World& world, float seconds) override;
    // One frame: game-time tweens move by `gameSeconds`, real-time ones by `realSeconds`.
    // Tweens made during it wait for the next one.
    void Advance(float gameSeconds, float realSeconds);

    std::size_t ActiveCount() const { return active_; }

private:
    friend class Tween;

    template <class T>
    struct Access {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    using AnyAccess = std::variant<std::monostate, Access<float>, Access<Vec2>, Access<Vec3>, Access<Vec4>, Access<Color>>;

    struct Slot {
        std::uint32_t generation = 1;
        bool live = false;
        bool started = false;  // delay over, start value read
        bool paused = false;
        bool realTime = false;
        bool completing = false;  // its final write or completion call is under way
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;  // -1: forever
        int loop = 0;   // the current one
        std::uint64_t bornIn = 0;  // the advance it was made in, if any
        float duration = 0;
        float delay = 0;
        double delayLeft = 0;
        double time = 0;    // into the current loop
        double played = 0;  // over every loop
        Vec4 from{0.0f};
        Vec4 to{0.0f};
        Lifetime target;
        std::function<void()> onComplete;
        AnyAccess access;
    };
    static constexpr std::uint32_t kChunkSize = 1024;
    using Chunk = std::array<Slot, kChunkSize>;

    static Tweens* ForCurrentWorld();
    template <class T>
    Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
    template <class Owner>
    static int KillAllOf(Owner& target, bool complete);

    Slot& At(std::uint32_t index) { return (*chunks_[index / kChunkSize])[index % kChunkSize]; }
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    void Step(std::uint32_t index, double seconds);
    void Finish(std::uint32_t index, bool write);
    void End(std::uint32_t index);
    void Restart(std::uint32_t index);
    void ReleaseIfIdle();
    void ReleaseEnded();
    Vec4 Read(Slot& slot);
    void Write(Slot& slot, Vec4 value);
    Vec4 ValueAt(const Slot& slot) const;
    Vec4 FinalValue(const Slot& slot) const;

    World& world_;
    std::vector<std::unique_ptr<Chunk>> chunks_;  // chunks never move: a running setter stays put
    std::uint32_t used_ = 0;                      // slots ever handed out
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> ended_;  // killed or completed, released outside callbacks
    std::size_t active_ = 0;
    std::uint64_t advances_ = 0;
    bool advancing_ = false;
    int callbacks_ = 0;  // nesting of getter, setter and completion calls
};

}  // namespace platform
