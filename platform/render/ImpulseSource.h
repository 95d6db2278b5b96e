#pragma once
// A source of camera shake: GenerateImpulse shakes the main camera with a noise of `amplitude`
// world units at about `frequency` shakes per second that dies away over `duration` seconds.
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace platform {

class ImpulseSource : public Component {
public:
    float amplitude = 0.3f;
    float frequency = 14;
    float duration = 0.5f;

    void Reflect(FieldVisitor& v) override;

    void GenerateImpulse() { GenerateImpulse(1.0f); }
    // `force` scales the amplitude.
    void GenerateImpulse(float force);
};

}  // namespace platform
