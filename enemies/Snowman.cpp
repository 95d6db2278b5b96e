/*
 * Sends a snowman from one random point of the area to the next: Start picks the first, and Update
 * picks another each time switchPosTime runs out, whether or not the last was reached. Both find
 * the area through SnowmanArea::instance and set no destination without an area or an agent.
 */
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
    // At a scene's end the area goes with its snowmen and must not start a batch on the way out.
    SnowmanArea* area = SnowmanArea::instance.get();
    if (area && !area->IsDestroying() && !area->object().IsDestroying()) {
        // Goes through the setter because writing the field would not start the new batch at zero.
        area->SnowmanCount(area->snowmanCount - 1);
    }
}

}  // namespace gyre
