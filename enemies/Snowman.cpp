#include "enemies/Snowman.h"

#include "enemies/SnowmanArea.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "progress/VectorUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Snowman>("Snowman");
}

void Snowman::Reflect(platform::FieldVisitor& v) { v.Field("switchPosTimeRange", switchPosTimeRange); }

void Snowman::Start() {
    agent = Get<platform::NavMeshAgent>();
    if (SnowmanArea* area = SnowmanArea::instance.get(); area && agent) agent->SetDestination(area->RandomPos());
    switchPosTime = VectorUtils::Random(switchPosTimeRange);
}

void Snowman::Update() {
    switchPosTime -= world().time().deltaTime();
    if (switchPosTime > 0) return;
    switchPosTime = VectorUtils::Random(switchPosTimeRange);
    if (SnowmanArea* area = SnowmanArea::instance.get(); area && agent) agent->SetDestination(area->RandomPos());
}

void Snowman::OnDestroy() {
    // The area outlives its snowmen within a scene; at a scene's end it may already be gone.
    if (SnowmanArea* area = SnowmanArea::instance.get(); area && !area->IsDestroying()) {
        area->SnowmanCount(area->snowmanCount - 1);
    }
}

}  // namespace gyre
