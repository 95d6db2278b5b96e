// A heavy level's physics: 2,400 kinematic building pieces, 300 dynamic bodies falling on them,
// 200 ray casts and 100 sphere overlaps per step; through our layer and through Bullet directly,
// on the same scene. One iteration replays the same 2 seconds (100 steps) from the same start.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace {

using platform::Vec3;

constexpr float kStep = 1.0f / 50.0f;
constexpr int kStepsPerRun = 100;
constexpr int kRays = 200;
constexpr int kOverlaps = 100;
// Long enough for every ray to reach the ground: the steepest tilt, 0.3 on both x and z, still
// leaves a downward part of 1/sqrt(1.18) = 0.92, so the 40 units of height are used up after about
// 43.5.
constexpr float kRayLength = 100;
constexpr float kOverlapRadius = 2;

// The input points for both implementations, drawn from one fixed seed. The draws share a single
// generator, so adding, removing or reordering one shifts every value after it and changes the
// workload.
struct Scene {
    std::vector<Vec3> buildings;   // 24 in a grid
    std::vector<Vec3> pieces;      // local to their building, 100 each: 5 x 5 x 4 unit cubes
    std::vector<Vec3> dropStarts;  // 300 dynamic bodies
    std::vector<Vec3> rayOrigins, rayDirections;
    std::vector<Vec3> overlapCentres;

    Scene() {
        std::mt19937 random(7);
        const auto uniform = [&random](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        // Centres 15 apart, x from -37.5 to 37.5 and z from -22.5 to 22.5. A building is 5 wide,
        // which leaves lanes of 10 where bodies can fall through to the ground.
        for (int bx = 0; bx < 6; ++bx) {
            for (int bz = 0; bz < 4; ++bz) buildings.push_back({bx * 15.0f - 37.5f, 0, bz * 15.0f - 22.5f});
        }
        // The half added to y puts the lowest cubes exactly on the ground's top at y = 0 and the
        // roof at y = 4. Neighbouring cubes touch face to face.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                for (int z = 0; z < 5; ++z) pieces.push_back({x - 2.0f, y + 0.5f, z - 2.0f});
            }
        }
        // The lowest start, 6, is clear of the roofs at 4. Braces evaluate their elements left to
        // right, so x, y and z take their draws in a fixed order; ordinary function arguments
        // would not promise that.
        for (int i = 0; i < 300; ++i) dropStarts.push_back({uniform(-45, 45), uniform(6, 16), uniform(-30, 30)});
        for (int i = 0; i < kRays; ++i) {
            rayOrigins.push_back({uniform(-45, 45), 40, uniform(-30, 30)});
            rayDirections.push_back(glm::normalize(Vec3{uniform(-0.3f, 0.3f), -1, uniform(-0.3f, 0.3f)}));
        }
        for (int i = 0; i < kOverlaps; ++i)
            overlapCentres.push_back({uniform(-45, 45), uniform(0, 6), uniform(-30, 30)});
    }
    // Both implementations ask here, so body i has the same shape in each: 150 spheres at even
    // indices, 150 boxes at odd ones.
    static bool IsSphere(std::size_t i) { return i % 2 == 0; }
};

// Built on the first call, which comes from a constructor, so generating the scene stays out of
// the timed runs.
const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

// The scene as game objects, stepped and queried through PhysicsWorld.
class Ours {
public:
    // physics_ is bound from world_, so world_ has to stay declared before it.
    Ours() : physics_(world_.Service<platform::PhysicsWorld>()) {
        const Scene& s = TheScene();
        platform::SceneObject& ground = world_.CreateObject("Ground");
        ground.transform().position({0, -0.5f, 0});
        ground.Add<platform::BoxCollider>().size({200, 1, 200});
        for (const Vec3& at : s.buildings) {
            platform::SceneObject& building = world_.CreateObject("Building");
            building.transform().position(at);
            for (const Vec3& local : s.pieces) {
                platform::SceneObject& piece = world_.CreateObject("Piece", &building.transform());
                piece.transform().localPosition(local);
                // No size is given, so agreement with the unit cube of Direct's pieceShape_ rests
                // on the collider's default.
                piece.Add<platform::BoxCollider>();
                piece.Add<platform::Rigidbody>().isKinematic(true);
            }
        }
        // The bodies get no position here. Reset() has to run before the first Step(), as
        // RunSeconds sees to.
        for (std::size_t i = 0; i < s.dropStarts.size(); ++i) {
            platform::SceneObject& body = world_.CreateObject("Body");
            if (Scene::IsSphere(i)) {
                body.Add<platform::SphereCollider>().radius(0.4f);
            } else {
                // Full edge lengths, where Bullet's btBoxShape takes halves: 0.6 here is the 0.3
                // of Direct's boxShape_.
                body.Add<platform::BoxCollider>().size(Vec3{0.6f});
            }
            bodies_.push_back(&body.Add<platform::Rigidbody>());
        }
        overlaps_.reserve(64);
    }

    // Only the dynamic bodies are put back, since nothing moves the ground or the pieces.
    // Velocities are zeroed too, or a run would begin with the motion left from the one before.
    void Reset() {
        const Scene& s = TheScene();
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i]->transform().position(s.dropStarts[i]);
            bodies_[i]->transform().rotation(platform::kIdentityQuat);
            bodies_[i]->velocity(Vec3{0});
            bodies_[i]->angularVelocity(Vec3{0});
        }
    }

    // One step and its queries; returns something of the results so nothing is optimised away.
    int Step() {
        const Scene& s = TheScene();
        // Step first, then query, so rays and overlaps see the poses this step produced. Direct
        // keeps the same order.
        physics_.Step(kStep);
        int found = 0;
        for (int i = 0; i < kRays; ++i) {
            found += physics_.Raycast(s.rayOrigins[i], s.rayDirections[i], kRayLength, platform::Layers::kAllLayers)
                         .has_value();
        }
        for (int i = 0; i < kOverlaps; ++i) {
            physics_.OverlapSphere(s.overlapCentres[i], kOverlapRadius, overlaps_);
            found += static_cast<int>(overlaps_.size());
        }
        return found;
    }

private:
    platform::World world_;
    platform::PhysicsWorld& physics_;
    std::vector<platform::Rigidbody*> bodies_;
    std::vector<platform::Collider*> overlaps_;
};

// The same scene written against Bullet alone, set up as our layer sets it up.
class Direct {
public:
    Direct() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes for active objects only, sparing the 2,400 resting
        // pieces. A piece moved later would need its box updated explicitly.
        world_.setForceUpdateAllAabbs(false);
        query_.setCollisionShape(&queryShape_);
        const Scene& s = TheScene();
        AddStatic(groundShape_, btVector3(0, -0.5f, 0));
        for (const Vec3& at : s.buildings) {
            for (const Vec3& local : s.pieces) {
                auto piece =
                    std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &pieceShape_));
                // Mass 0 has already set the static flag, and the OR keeps it beside the kinematic
                // one. Bullet files such bodies under its static filter, so touching pieces form
                // no pairs with each other or the ground.
                piece->setCollisionFlags(piece->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                // The pose must be set before addRigidBody, which computes the bounding box from
                // it. Buildings are not rotated, so adding the two offsets gives the world
                // position.
                piece->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                     btVector3(at.x + local.x, at.y + local.y, at.z + local.z)));
                world_.addRigidBody(piece.get());
                owned_.push_back(std::move(piece));
            }
        }
        // Turns an energy per unit mass into a speed: v²/2 = 0.005 gives v = 0.1.
        const float sleep = std::sqrt(2 * 0.005f);
        for (std::size_t i = 0; i < s.dropStarts.size(); ++i) {
            btCollisionShape* shape = Scene::IsSphere(i) ? static_cast<btCollisionShape*>(&sphereShape_) : &boxShape_;
            btVector3 inertia;
            // Without this inertia the constructor would default to zero, and the body would never
            // turn.
            shape->calculateLocalInertia(1, inertia);
            auto body =
                std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
            // Bullet scales velocity by (1 - damping)^dt, so this value yields a decay of
            // exp(-0.05 t): about 0.905 of the spin is left after the 2 seconds, contacts aside.
            body->setDamping(0, 1 - std::exp(-0.05f));
            body->setSleepingThresholds(sleep, sleep);
            world_.addRigidBody(body.get());
            // Taken before the move below empties `body`; the object itself stays where it is on
            // the heap.
            bodies_.push_back(body.get());
            owned_.push_back(std::move(body));
        }
        overlaps_.reserve(64);
    }
    // The world holds pointers to this object's own members, and query_ to queryShape_, so a copy
    // would point into the original.
    Direct(const Direct&) = delete;
    Direct& operator=(const Direct&) = delete;
    // owned_ is declared after world_ and so is destroyed first. Taking the objects out here keeps
    // the world's destructor from reaching freed ones.
    ~Direct() {
        for (auto& object : owned_) world_.removeCollisionObject(object.get());
    }

    void Reset() {
        const Scene& s = TheScene();
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const Vec3 at = s.dropStarts[i];
            const btTransform pose(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
            bodies_[i]->setWorldTransform(pose);
            // setWorldTransform leaves this separate pose alone, so it would still hold the end of
            // the previous run.
            bodies_[i]->setInterpolationWorldTransform(pose);
            bodies_[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies_[i]->setAngularVelocity(btVector3(0, 0, 0));
            // Bodies that fell asleep in the last run would otherwise hang at their start points;
            // this also clears their sleep timer.
            bodies_[i]->activate(true);
        }
    }

    int Step() {
        const Scene& s = TheScene();
        // With zero substeps allowed, Bullet takes exactly one step of the given length, with no
        // time accumulator and no interpolation.
        world_.stepSimulation(kStep, 0, kStep);
        int found = 0;
        for (int i = 0; i < kRays; ++i) {
            const Vec3 from = s.rayOrigins[i];
            const Vec3 to = from + s.rayDirections[i] * kRayLength;
            btCollisionWorld::ClosestRayResultCallback ray(btVector3(from.x, from.y, from.z),
                                                           btVector3(to.x, to.y, to.z));
            world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            found += ray.hasHit();
        }
        for (int i = 0; i < kOverlaps; ++i) {
            const Vec3 c = s.overlapCentres[i];
            // query_ is never added to the world, so it collides with nothing and no ray can hit
            // it; contactTest works from the pose set here.
            query_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            overlaps_.clear();
            Collect collect(&query_, overlaps_);
            world_.contactTest(&query_, collect);
            found += static_cast<int>(overlaps_.size());
        }
        return found;
    }

private:
    // Gathers the distinct objects touching the query. Bullet calls back once per contact point,
    // so one object can be reported several times, and the query may be on either side of the
    // pair.
    struct Collect : btCollisionWorld::ContactResultCallback {
        Collect(const btCollisionObject* q, std::vector<const btCollisionObject*>& out) : query(q), found(out) {}
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            const btCollisionObject* other =
                a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
            if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
            return 0;
        }
        const btCollisionObject* query;
        std::vector<const btCollisionObject*>& found;
    };

    // The shape is only referenced and must outlive the object. A plain btCollisionObject is
    // static by default.
    void AddStatic(btCollisionShape& shape, btVector3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world_.addCollisionObject(object.get());
        owned_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Built from the addresses of the four members above, which must therefore be declared before
    // it and outlive it.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{btVector3(100, 0.5f, 100)};
    btBoxShape pieceShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape_{0.4f};
    btBoxShape boxShape_{btVector3(0.3f, 0.3f, 0.3f)};
    btSphereShape queryShape_{kOverlapRadius};
    btCollisionObject query_;
    // Owns the ground, 2,400 pieces and 300 bodies; bodies_ merely points at the last 300 for
    // Reset().
    std::vector<std::unique_ptr<btCollisionObject>> owned_;
    std::vector<btRigidBody*> bodies_;
    std::vector<const btCollisionObject*> overlaps_;
};

// Runs 100 steps from the start poses and returns their wall time. Reset() comes before the clock
// starts, so it is left out of the returned seconds. `sink` gathers the query counts so that the
// work has a visible result.
template <class Physics>
double RunSeconds(Physics& physics, int& sink) {
    physics.Reset();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i) sink += physics.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; an even
// count averages the middle two, so {1, 2, 3, 4} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

template <class Physics>
void BM_PhysicsStep(benchmark::State& state) {
    Physics physics;
    int sink = 0;
    RunSeconds(physics, sink);  // warm: pools, pair caches and query lists at their size
    const std::uint64_t before = gyre::bench::AllocationCount();
    // The returned seconds are ignored: the benchmark library times the whole call, so its figure
    // and the allocation count both include Reset().
    for (auto _ : state) RunSeconds(physics, sink);
    const auto steps = static_cast<double>(state.iterations() * kStepsPerRun);
    state.counters["allocs/step"] = static_cast<double>(gyre::bench::AllocationCount() - before) / steps;
    // Rate and invert together give time divided by steps: 10 iterations taking 2 s are 1,000
    // steps, or 0.002 s each.
    state.counters["per step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK_TEMPLATE(BM_PhysicsStep, Ours)->Name("BM_PhysicsStep/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PhysicsStep, Direct)->Name("BM_PhysicsStep/bullet")->Unit(benchmark::kMillisecond);

// Both side by side, alternating run by run so the machine's moods fall on both alike.
void BM_PhysicsOverhead(benchmark::State& state) {
    Ours ours;
    Direct direct;
    int sink = 0;
    RunSeconds(ours, sink);
    RunSeconds(direct, sink);
    std::vector<double> oursSeconds, directSeconds;
    for (auto _ : state) {
        oursSeconds.push_back(RunSeconds(ours, sink));
        directSeconds.push_back(RunSeconds(direct, sink));
    }
    // The median keeps one disturbed run from shifting the result. A median run of 0.25 s over 100
    // steps is reported as 2.5 ms.
    const double oursStep = Median(oursSeconds) / kStepsPerRun;
    const double directStep = Median(directSeconds) / kStepsPerRun;
    state.counters["ours ms/step"] = oursStep * 1e3;
    state.counters["bullet ms/step"] = directStep * 1e3;
    // Above 1 our layer is slower: 1.2 means 20% more time per step than Bullet alone.
    state.counters["ratio"] = oursStep / directStep;
    benchmark::DoNotOptimize(sink);
}
// An odd count, so the median is a run that was actually measured, the eighth of fifteen once
// sorted.
BENCHMARK(BM_PhysicsOverhead)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
