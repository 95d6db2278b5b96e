#pragma once
// A light that goes as soon as a hit breaks its body loose (the body stops being kinematic).
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace gyre {

class BreakableLight : public platform::Component {
public:
    platform::Ref<platform::Rigidbody> rb;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gyre
