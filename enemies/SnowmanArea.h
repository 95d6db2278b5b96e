#pragma once
// Keeps a scene's snowmen going: a first batch, single snowmen from time to time up to a limit,
// and a fresh batch whenever they have all gone. The area is centred on the world origin; its
// sphere collider's radius is the spawning radius.
#include <vector>

#include "platform/content/NamedRef.h"
#include "platform/math/Math.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace gyre {

class SnowmanArea : public platform::Component {
public:
    static inline platform::Ref<SnowmanArea> instance;

    platform::Ref<platform::SphereCollider> sc;
    std::vector<platform::TemplateRef> snowmanPrefabs;
    int batchSpawnCount = 3;
    float batchSpawnInterval = 1;
    platform::Range spawnTimeRange{5, 10};
    platform::Vec2 snowmanCountRange{3, 6};  // only the second number is used: the limit
    int snowmanCount = 0;
    float spawnTime = 0;

    // A random ground point of the area (y = 0), on the navigation mesh where it is near.
    platform::Vec3 RandomPos();
    int SnowmanCount() const { return snowmanCount; }
    // Reaching zero or less starts a new batch.
    void SnowmanCount(int value);
    void SpawnSnowman();
    platform::Routine BatchSpawn(int count);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace gyre
