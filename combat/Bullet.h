#pragma once
// A player projectile: flies along its forward direction and, at its first contact, breaks
// building pieces loose, kills soldiers in its kill radius, damages one vehicle or missile,
// leaves a hit effect and ends. It sweeps its own path after the physics steps (triggers
// included), so it meets soldiers and missiles, whose colliders are triggers, and a fast shot
// reports where it first touched rather than where the step left it.
#include <vector>

#include "audio/AudioData.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
}

namespace gyre {

class FXUtils;

class Bullet : public platform::Component {
public:
    int damage = 10;
    float speed = 100;
    float breakRadius = 2;
    float breakChance = 1;
    float killRadius = 2;
    platform::Ref<FXUtils> fx;      // optional trail, left behind to fade
    platform::TemplateRef hitPrefab;  // optional impact effect
    platform::RecordRef<AudioData> audioFire;
    platform::RecordRef<AudioData> audioHit;
    bool destroyed = false;

    virtual void OnHit(platform::Vec3 hitPos);
    void ProcessDestruction(platform::Vec3 hitPos);
    void Destroy(platform::Vec3 hitPos);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnContact(const platform::Contact& contact) override;
    void OnTriggered(platform::Collider& other) override;

    // Casts along the path flown since the last sweep and hits the first collider met; false
    // when the path is clear.
    bool Sweep();

    bool sweeping_ = false;        // set by the flying start step; a laser never sweeps
    platform::Vec3 sweptTo_{0};    // where the path was last looked along
    platform::Vec3 flightDir_{0, 0, 1};
    float reach_ = 0;              // how far the projectile's front is ahead of its centre
    unsigned sweepMask_ = 0;

private:
    static std::vector<platform::Collider*>& Overlaps();
};

}  // namespace gyre
