#pragma once
// A machine-gun nest: once alerted it swings onto the aircraft, then fires bursts scattered
// around a point ahead of the aircraft on its circle.
#include "audio/AudioData.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace gyre {

class EnemyMachineGunner : public platform::Component {
public:
    platform::Ref<platform::SceneObject> rotatorH;
    platform::Ref<platform::SceneObject> rotatorV;
    platform::Ref<platform::SceneObject> muzzle;
    platform::TemplateRef bulletPrefab;
    platform::TemplateRef muzzleFlarePrefab;
    platform::Range alertReactionTimeRange{0.5f, 1};
    platform::Range shootTime{1, 2};
    platform::Range shootInterval{1, 2};
    float aimOffsetMax = 1;
    float fireInterval = 0.1f;
    platform::RecordRef<AudioData> audioFire;
    float fireTimer = 0;
    float shootTimer = 0;
    bool isShooting = false;
    float aimForward = 0;
    platform::Vec2 aimOffset{0, 0};
    platform::Ref<platform::SceneObject> patroller;
    float alertTime = 0;
    float alertTimer = 0;
    bool isAlerted = false;

    bool IsAlerted() const { return isAlerted; }
    void IsAlerted(bool value) { isAlerted = value; }
    // One bullet at the scattered aim point, spawned at once.
    void Fire();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gyre
