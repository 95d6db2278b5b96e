#pragma once
// Turns its object at a steady rate; the sandbox's simplest moving part.
#include "platform/scene/Component.h"
#include "platform/math/Math.h"

namespace gyre::sandbox {

class Spinner : public platform::Component {
public:
    platform::Vec3 degreesPerSecond{0, 90, 0};
    float turned = 0;  // degrees about y so far, for the run's checks

    void Reverse() { degreesPerSecond = -degreesPerSecond; }
    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace gyre::sandbox
