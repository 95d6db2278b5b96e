#pragma once
// Places the main camera from the active virtual camera, then adds the shake of every impulse
// still dying away. It runs after the frame's updates (world.Service<VirtualCameraBrain>()
// starts it) and works the same with or without a renderer. The shake is taken off again before
// the next placement, so a camera without a virtual camera does not drift.
#include <array>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace platform {

class Camera;
class VirtualCamera;

class VirtualCameraBrain : public FrameSystem {
public:
    explicit VirtualCameraBrain(World& world);
    ~VirtualCameraBrain() override;

    // The virtual camera placing the main camera now, or nullptr.
    VirtualCamera* Active() const;
    void AddImpulse(float amplitude, float frequency, float duration);
    // The shake added to the main camera this frame.
    Vec3 shakeOffset() const { return offset_; }
    int activeImpulses() const;

    void Run(World& world, float seconds) override;

private:
    struct Shake {
        float age = 0, duration = 0, amplitude = 0, frequency = 0;
        Vec3 phase{0, 0, 0};
    };

    World& world_;
    std::array<Shake, 32> shakes_{};
    Random random_{0x5EED};
    Ref<Camera> shaken_;
    Vec3 offset_{0, 0, 0};
    Quat turn_{kIdentityQuat};
};

}  // namespace platform
