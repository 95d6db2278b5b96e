/*
 * Runs as a frame system that places the main camera from the winning virtual camera and lays the
 * sum of the live shakes on top. Each run first takes off the offset and turn that the previous
 * run applied, then places, ages the shakes and applies the new sum. The applied shake and the
 * camera that got it are remembered between runs for that purpose.
 */
#include "platform/render/VirtualCameraBrain.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/render/VirtualCamera.h"

namespace platform {

VirtualCameraBrain::VirtualCameraBrain(World& world) : world_(world) { world.AddSystem(FramePhase::Tweens, *this); }

VirtualCameraBrain::~VirtualCameraBrain() { world_.RemoveSystem(*this); }

VirtualCamera* VirtualCameraBrain::Active() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vcam : world_.Service<RenderScene>().virtualCameras) {
        // With equal priorities the higher stamp wins: of two cameras at 10, stamped 3 and 7, the
        // second is chosen.
        if (!best || vcam->priority > best->priority ||
            (vcam->priority == best->priority && vcam->activationStamp() > best->activationStamp())) {
            best = vcam;
        }
    }
    return best;
}

void VirtualCameraBrain::AddImpulse(float amplitude, float frequency, float duration) {
    if (duration <= 0 || amplitude == 0) return;
    // A full list drops the shake closest to its end.
    Shake* slot = &shakes_[0];
    for (Shake& shake : shakes_) {
        // A default slot has age 0 and duration 0, so it counts as free from the start.
        if (shake.age >= shake.duration) {
            slot = &shake;
            break;
        }
        if (shake.duration - shake.age < slot->duration - slot->age) slot = &shake;
    }
    *slot = Shake{0, duration, amplitude, frequency,
                  Vec3{random_.Range(0.0f, 2 * kPi), random_.Range(0.0f, 2 * kPi), random_.Range(0.0f, 2 * kPi)}};
}

int VirtualCameraBrain::activeImpulses() const {
    return static_cast<int>(std::count_if(shakes_.begin(), shakes_.end(), [](const Shake& s) { return s.age < s.duration; }));
}

void VirtualCameraBrain::Run(World& world, float seconds) {
    if (Camera* last = shaken_.get()) {
        // The turn was multiplied on the right, so its inverse must go on the right as well to
        // cancel it. A camera destroyed since then reads as empty and is skipped.
        last->transform().position(last->transform().position() - offset_);
        last->transform().rotation(last->transform().rotation() * glm::inverse(turn_));
    }
    offset_ = Vec3{0, 0, 0};
    turn_ = kIdentityQuat;
    shaken_.reset();

    Camera* camera = Camera::main(world);
    // Without a main camera the shakes do not age; they go on when there is one again.
    if (!camera) return;
    if (VirtualCamera* vcam = Active()) {
        vcam->UpdatePose();
        camera->transform().position(vcam->transform().position());
        camera->transform().rotation(vcam->transform().rotation());
        camera->fieldOfView = vcam->fieldOfView;
    }

    Vec3 offset{0, 0, 0};
    for (Shake& shake : shakes_) {
        if (shake.age >= shake.duration) continue;
        shake.age += seconds;
        const float left = std::max(0.0f, 1.0f - shake.age / shake.duration);
        // Squared, the fade is quick at first and gentle at the end: halfway through its duration
        // a shake has 0.25 of its amplitude. The noise weights add up to 1, so no axis exceeds
        // amplitude times envelope.
        const float envelope = left * left;
        const float t = shake.age * shake.frequency * 2 * kPi;
        // Two sines per axis at unrelated rates read as noise rather than a wobble.
        const Vec3 noise{std::sin(t + shake.phase.x) * 0.6f + std::sin(t * 1.73f + shake.phase.y) * 0.4f,
                         std::sin(t * 1.13f + shake.phase.y) * 0.6f + std::sin(t * 2.11f + shake.phase.z) * 0.4f,
                         std::sin(t * 0.91f + shake.phase.z) * 0.6f + std::sin(t * 1.57f + shake.phase.x) * 0.4f};
        offset += noise * (shake.amplitude * envelope);
    }
    // Nothing is applied, so `shaken_` stays empty and the next run has nothing to take off.
    if (offset == Vec3{0, 0, 0}) return;
    offset_ = offset;
    // A little roll and pitch with the push makes the shake felt, not only seen.
    turn_ = Euler(offset.y * 4.0f, 0.0f, offset.x * 4.0f);
    camera->transform().position(camera->transform().position() + offset_);
    camera->transform().rotation(camera->transform().rotation() * turn_);
    shaken_ = camera;
}

}  // namespace platform
