#pragma once
// A slug that passes through everything, destroying at most once per interval, until it
// reaches the ground.
#include "combat/Bullet.h"

namespace gyre {

class BulletRailgun : public Bullet {
public:
    float destructionInterval = 0.1f;
    platform::TemplateRef hitMedPrefab;  // optional effect at each destructive hit
    float destructionTimer = 0;

    void OnHit(platform::Vec3 hitPos) override;
    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnContact(const platform::Contact& contact) override;
    // A slug whose volume is a trigger passes through everything and hears of each entry here;
    // the hit point is the slug's own place.
    void OnTriggered(platform::Collider& other) override;
    void Relaunch() override;

private:
    void Touched(platform::Vec3 point, const platform::SceneObject& other);
};

}  // namespace gyre
