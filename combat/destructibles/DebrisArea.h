#pragma once
// Parent of the broken building pieces. Every `tick` seconds it picks one piece at random and
// removes it if it has come to rest, so debris thins out slowly and moving pieces stay.
#include "platform/scene/Component.h"

namespace gyre {

class DebrisArea : public platform::Component {
public:
    float tick = 0.5f;
    float tickTimer = 0;

    // One clean-up attempt.
    void GC();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace gyre
