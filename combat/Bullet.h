#pragma once
// A player projectile: flies along its forward direction and, at its first contact, breaks
// building pieces loose, kills soldiers in its kill radius, damages one vehicle or missile,
// leaves a hit effect and ends. At a contact or trigger entry it casts along the line it flew,
// so the hit lands where that line meets what it touched rather than where the step left it; a
// projectile whose body is not swept also casts after each frame's steps, so it meets soldiers
// and missiles (triggers) a step jumped over.
// Pooled projectiles (the firing path takes them from the pool) go back to it at the end of the
// frame they ended in, their trail left behind to fade and come back; taken again, they fly anew
// as authored, hit effects coming from the pool as well.
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
class World;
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

    // An effect template at a place: from the world's pool, so hits make nothing new once warm.
    static void SpawnEffect(platform::World& world, const platform::TemplateRef& prefab, platform::Vec3 position,
                            platform::Quat rotation);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void OnActivate() override;
    void Update() override;
    void PostUpdate() override;
    void OnContact(const platform::Contact& contact) override;
    void OnTriggered(platform::Collider& other) override;

    // A pooled projectile taken again: the start step's work anew, from where it was put.
    virtual void Relaunch();

    // Casts along the path flown since the last sweep and hits the first collider met; false
    // when the path is clear. `touched`: a contact or entry of this step asks, and a swept body
    // may have stopped short of the end of its step's path, so the cast runs over all of it.
    bool Sweep(bool touched = false);

    bool sweeping_ = false;        // set by the flying start step; a laser never sweeps
    bool swept_ = false;           // the body is swept: the physics looks along each step's path
    platform::Vec3 sweptTo_{0};    // where the path was last looked along
    platform::Vec3 flightDir_{0, 0, 1};
    float reach_ = 0;              // how far the projectile's front is ahead of its centre
    unsigned sweepMask_ = 0;

private:
    // What a pooled projectile starts from again: the template's values, before any buff.
    struct Authored {
        int damage = 0;
        float breakRadius = 0;
        std::string material;
    };
    void Launch();
    static std::vector<platform::Collider*>& Overlaps();

    Authored authored_;
    int activations_ = 0;
    bool releaseDue_ = false;  // ended: back to the pool in the late step
};

}  // namespace gyre
