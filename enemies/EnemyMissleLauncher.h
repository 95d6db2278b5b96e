#pragma once
// A missile rack on a turret: from the level's first frame it launches one homing missile per
// pod every `shootInterval`, until the pods are empty.
#include <vector>

#include "audio/AudioData.h"
#include "platform/content/NamedRef.h"
#include "platform/content/Record.h"
#include "platform/scene/Component.h"

namespace gyre {

class EnemyMissleLauncher : public platform::Component {
public:
    platform::Ref<platform::SceneObject> rotatorH;
    platform::Ref<platform::SceneObject> rotatorV;
    std::vector<platform::Ref<platform::SceneObject>> misslePods;
    platform::TemplateRef misslePrefab;  // carries EnemyBulletMissle
    platform::RecordRef<AudioData> audioFire;
    float aleartTime = 0;  // authored; no step waits for it
    float shootInterval = 3;
    float missleMaxSpeed = 20;
    float missleAcc = 10;
    float missleDirLerp = 1;
    int missleIndex = 0;
    float shootTimer = 0;

    // Launches from the next full pod; nothing once the rack is empty.
    void Fire();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gyre
