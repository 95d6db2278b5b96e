#pragma once
// A snowman wandering the area's ground: it walks to a random point and picks another after a
// random time. Its deletion tells the area that one fewer is alive.
#include "platform/math/Math.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Component.h"

namespace gyre {

class Snowman : public platform::Component {
public:
    platform::Range switchPosTimeRange{3, 6};
    platform::Ref<platform::NavMeshAgent> agent;
    float switchPosTime = 0;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace gyre
