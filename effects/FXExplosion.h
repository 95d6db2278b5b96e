#pragma once
// A blast: pushes the rigid bodies around a point apart, each by its own random strength, and
// shakes the camera through the object's impulse source if it has one.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
}

namespace gyre {

class FXExplosion : public platform::Component {
public:
    std::vector<std::string> layerMask;  // layer names the blast reaches; empty: every layer
    bool explodeOnStart = false;
    platform::Vec3 offset{0, 0, 0};  // blast centre in the object's local space
    float radius = 5;
    platform::Range forceRange{500, 1000};
    float upward = 1;
    bool enableCameraImpulse = true;

    void Explode();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnActivate() override;

private:
    bool begun_ = false;
    std::vector<platform::Collider*> hits_;  // reused by every blast
};

}  // namespace gyre
