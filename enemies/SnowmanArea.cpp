/*
 * Spawns snowmen in timed batches and singly from a timer, with snowmanCount as the shared tally.
 * SpawnSnowman raises it, and a destroyed snowman lowers it through the setter, which starts the
 * next batch at zero. Create publishes the area in the static instance, where snowmen look for it.
 */
#include "enemies/SnowmanArea.h"

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/World.h"
#include "progress/VectorUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<SnowmanArea>("SnowmanArea").Method("SpawnSnowman", &SnowmanArea::SpawnSnowman);
}

void SnowmanArea::Reflect(platform::FieldVisitor& v) {
    v.Field("snowmanPrefabs", snowmanPrefabs);
    v.Field("batchSpawnCount", batchSpawnCount);
    v.Field("batchSpawnInterval", batchSpawnInterval);
    v.Field("spawnTimeRange", spawnTimeRange);
    v.Field("snowmanCountRange", snowmanCountRange);
}

void SnowmanArea::Create() { instance = this; }

void SnowmanArea::OnDestroy() {
    // Another area may have taken over instance since, and its entry must stay.
    if (instance.get() == this) instance.reset();
}

void SnowmanArea::Start() {
    StartRoutine(BatchSpawn(batchSpawnCount));
    spawnTime = VectorUtils::Random(spawnTimeRange);
}

void SnowmanArea::Update() {
    spawnTime -= world().time().deltaTime();
    if (spawnTime > 0) return;
    // Drawn again before the count is tested, so a full area waits a whole interval before it
    // tries again.
    spawnTime = VectorUtils::Random(spawnTimeRange);
    if (snowmanCountRange.y >= static_cast<float>(snowmanCount)) SpawnSnowman();
}

platform::Vec3 SnowmanArea::RandomPos() {
    if (!sc) sc = Get<platform::SphereCollider>();
    // Without a collider the radius is 0, so the point drawn is the world origin.
    const float radius = sc ? sc->radius() : 0;
    const platform::Vec3 point = world().random().InsideUnitSphere() * radius;
    if (auto onMesh = world().Service<platform::NavMesh>().SamplePosition(point, 1)) {
        return {onMesh->x, 0, onMesh->z};
    }
    return {point.x, 0, point.z};
}

void SnowmanArea::SnowmanCount(int value) {
    snowmanCount = value;
    if (value <= 0) StartRoutine(BatchSpawn(batchSpawnCount));
}

void SnowmanArea::SpawnSnowman() {
    if (snowmanPrefabs.empty()) return;
    const int pick = world().random().Range(0, static_cast<int>(snowmanPrefabs.size()));
    const auto made = platform::Assets::Instantiate(world(), snowmanPrefabs[static_cast<std::size_t>(pick)].name);
    if (!made) {
        platform::Log::Error("Snowman area: " + made.error().Message());
        return;
    }
    made.value()->transform().position(RandomPos());
    // Counted only once made, so a template that fails takes up no room under the limit.
    ++snowmanCount;
}

// The snowmen come batchSpawnInterval apart, and a count of zero or less makes none.
platform::Routine SnowmanArea::BatchSpawn(int count) {
    for (int i = 0; i < count; ++i) {
        SpawnSnowman();
        co_await platform::WaitSeconds(batchSpawnInterval);
    }
}

}  // namespace gyre
