/*
 * Records where an agent should go and how it moves, while the crowd kept by NavMesh does the
 * walking. The setters and SetDestination only store values and flags on the agent, which NavMesh
 * can reach as a friend. Activation joins the world's mesh; deactivation and destruction both
 * leave it.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/World.h"

namespace platform {
namespace {
const auto registered = ComponentType<NavMeshAgent>("NavMeshAgent").Method("Stop", &NavMeshAgent::Stop);
}

// Without a crowd index the agent has no place in the crowd to update, so it is not marked.
void NavMeshAgent::ParametersChanged() { paramsDirty_ = crowdIndex_ >= 0; }

void NavMeshAgent::speed(float value) {
    speed_ = value;
    ParametersChanged();
}

void NavMeshAgent::acceleration(float value) {
    acceleration_ = value;
    ParametersChanged();
}

void NavMeshAgent::radius(float value) {
    radius_ = value;
    ParametersChanged();
}

void NavMeshAgent::height(float value) {
    height_ = value;
    ParametersChanged();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    NavMesh& mesh = navMesh_ ? *navMesh_ : world().Service<NavMesh>();
    // Searches at least 2 units around: height 2 reaches 4, height 0.5 still reaches 2.
    const auto onMesh = mesh.SamplePosition(target, std::max(2.0f, height_ * 2));
    // Nothing has been changed yet, so a failed call leaves the earlier destination in force.
    if (!onMesh) return false;
    destination_ = *onMesh;
    moving_ = true;
    targetSent_ = false;
    arrived_ = false;
    return true;
}

void NavMeshAgent::Stop() {
    moving_ = false;
    targetSent_ = false;
    paramsDirty_ = crowdIndex_ >= 0;  // placed again where it stands, with no target
}

void NavMeshAgent::Reflect(FieldVisitor& v) {
    v.Field("speed", speed_);
    v.Field("angularSpeed", angularSpeed_);
    v.Field("acceleration", acceleration_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("stoppingDistance", stoppingDistance_);
    v.Field("baseOffset", baseOffset_);
    v.Field("onArrived", onArrived);
}

void NavMeshAgent::OnActivate() { world().Service<NavMesh>().Join(*this); }
void NavMeshAgent::OnDeactivate() { Leave(); }
void NavMeshAgent::OnDestroy() { Leave(); }

void NavMeshAgent::Leave() {
    if (navMesh_) navMesh_->Leave(*this);
}

}  // namespace platform
