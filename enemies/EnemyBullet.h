#pragma once
// A straight-flying enemy bullet on the layer "Bullet Enemy". It does not hurt the aircraft by
// itself: the aircraft's contact handler reads `damage` and `hitChance` and then calls Destroy.
// Bullets are pooled: removal gives the object back to the pool it came from, and one taken
// again flies anew from where it is put.
#include <optional>

#include "platform/content/NamedRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

namespace gyre {

class EnemyBullet : public platform::Component {
public:
    int damage = 0;
    float hitChance = 1;
    float speed = 0;  // for missiles, the top speed
    float lifeTime = 2;
    float lifeTimer = 0;
    bool destroyed = false;
    platform::Ref<platform::Rigidbody> rb;

    // Removes the bullet at the end of the frame.
    virtual void Destroy();

    // Enemy damage grows by half a percent per global stage.
    static float DamageScale();
    // The `speed` of the EnemyBullet on a bullet template (read once per template, then cached);
    // 0 when the template has none.
    static float SpeedOf(const platform::TemplateRef& prefab);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnActivate() override;
    void Update() override;

    // Gives the bullet back to its pool (one not from a pool is removed at the end of the frame).
    void Remove();

private:
    void Launch();
    bool launched_ = false;
    std::optional<platform::Vec3> facing_;  // the velocity it was last turned along
};

}  // namespace gyre
