#pragma once
// Walks its object over the navigation mesh to a destination, around obstacles and other agents.
// The object stands on the mesh (plus `baseOffset`) and turns towards where it walks.
#include "platform/content/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class NavMesh;

class NavMeshAgent : public Component {
public:
    float speed() const { return speed_; }
    void speed(float value);
    float angularSpeed() const { return angularSpeed_; }
    void angularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float acceleration() const { return acceleration_; }
    void acceleration(float value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    // How near the destination counts as there.
    float stoppingDistance() const { return stoppingDistance_; }
    void stoppingDistance(float value) { stoppingDistance_ = value; }
    float baseOffset() const { return baseOffset_; }
    void baseOffset(float value) { baseOffset_ = value; }

    // Sends the agent to the point of the mesh nearest `target`; false when no mesh is near it.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void Stop();
    // Reached the last destination (and stands there); false while on the way or with none.
    bool HasArrived() const { return arrived_; }
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    Vec3 velocity() const { return velocity_; }
    // Raised once each time a destination is reached.
    Event onArrived;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class NavMesh;
    void Leave();
    void ParametersChanged();

    float speed_ = 3.5f;
    float angularSpeed_ = 120;
    float acceleration_ = 8;
    float radius_ = 0.5f;
    float height_ = 2;
    float stoppingDistance_ = 0;
    float baseOffset_ = 0;

    NavMesh* navMesh_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 destination_{0};
    bool moving_ = false;  // a destination is set and not yet reached
    bool targetSent_ = false;
    bool arrived_ = false;
    bool paramsDirty_ = false;
    Vec3 lastPosition_{0};
    Vec3 velocity_{0};
};

}  // namespace platform
