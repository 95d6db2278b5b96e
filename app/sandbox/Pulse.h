#pragma once
// Raises its event at a fixed interval of game time, from a stepwise routine.
#include "platform/content/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace gyre::sandbox {

class Pulse : public platform::Component {
public:
    float interval = 1;
    int pulses = 0;
    platform::Event onPulse;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    platform::Routine Beat();
};

}  // namespace gyre::sandbox
