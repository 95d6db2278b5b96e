#pragma once
// A homing missile: it speeds up, steers towards a point ahead of the aircraft and explodes when
// that point is near, taking hit points directly (shields do not help). It also carries an
// EnemyTarget, so the player can shoot it down. Racks take missiles from the world's pool: one
// that has ended goes back and flies anew, exhaust and all, when launched again.
#include "audio/AudioData.h"
#include "enemies/EnemyBullet.h"
#include "platform/content/Record.h"
#include "platform/math/Math.h"

namespace gyre {

class FXUtils;

class EnemyBulletMissle : public EnemyBullet {
public:
    float startSpeed = 0;
    float acc = 0;
    float dirLerp = 1;
    float explodeDis = 1;
    float aimForward = 0;
    float aimOffsetMax = 0;
    platform::Ref<FXUtils> jetFx;
    platform::TemplateRef explosionPrefab;
    platform::RecordRef<AudioData> audioExplosion;
    float curSpeed = 0;
    platform::Ref<platform::Rigidbody> rb;  // the missile's own, beside the base's
    platform::Vec3 curDir{0, 0, 1};
    platform::Vec3 aimPos{0, 0, 0};
    platform::Vec2 aimOffset{0, 0};
    platform::Ref<platform::SceneObject> patroller;

    // Blows up where it is and takes the player's hit points.
    void Explode();
    // Leaves the exhaust to fade, hides the health bar and removes the missile; once only.
    void Destroy() override;

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnActivate() override;
    void Update() override;

private:
    // What the start step sets up for a flight: heading, aim offset and speed.
    void Begin();
    bool begun_ = false;
};

}  // namespace gyre
