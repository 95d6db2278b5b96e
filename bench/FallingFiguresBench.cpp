// What falling soldiers cost the physics, and the least they could: the shipped soldier's ragdoll
// (its eleven bones, their shapes, masses, drags and ten joints read from the template) going limp
// from standing, each figure stood up again a while after it went down, in a steady stream of
// deaths. Three ways over the same figures on one ground:
//   bullet - Bullet alone, a plain dynamics world of the shapes and constraints the bones' own
//            colliders and joints make (bones of a figure never collide with each other, as ours
//            do not), resting by Bullet's own rule;
//   layer  - our physics layer, the bones let go through their bodies and colliders;
//   game   - the game's ragdolls (EnableRagdoll): the helmet and rifle thrown off, the
//            limp-figure budget and the settling rules.
// A step is 1/50 s; the counters give the median milliseconds a step and the bodies moving.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/FXRagdoll.h"
#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace {

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

constexpr float kStep = platform::Time::kFixedStepSeconds;
constexpr float kSpacing = 3.0f;   // figures on a grid, apart
constexpr int kPerRow = 20;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

struct ContentRoot {
    ContentRoot() : previous(platform::Assets::Root()) {
        platform::Assets::Root(GYRE_SOURCE_DIR "/content");
        platform::Layers::Load(GYRE_SOURCE_DIR "/content");
    }
    ~ContentRoot() { platform::Assets::Root(previous); }
    std::string previous;
};

Vec3 GridPoint(int i) {
    return {static_cast<float>(i % kPerRow) * kSpacing, 0, static_cast<float>(i / kPerRow) * kSpacing};
}

SceneObject& Ground(platform::World& world) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.layer(platform::Layers::NameToLayer("Ground"));
    ground.transform().position({0, -0.5f, 0});
    ground.Add<platform::BoxCollider>().size({400, 1, 400});
    return ground;
}

// The shipped soldier standing at the origin, kept for its bones' bodies, colliders and joints:
// Bullet alone gets the shapes and constraints they make, so both ways simulate the same figure.
struct Rig {
    struct Bone {
        const platform::Rigidbody* body;
        const platform::Collider* collider;
        btTransform pose;  // standing, relative to the figure
    };
    struct Link {
        const platform::Joint* joint;
        int a, b;  // bones; b is -1 for a joint held to the world
    };

    Rig() {
        world.time().fixedFrameSeconds(kStep);
        auto made = platform::Assets::Instantiate(world, "PF Enemy Soldier");
        const auto* ragdoll = made ? made.value()->Get<gyre::FXRagdoll>() : nullptr;
        if (!ragdoll) return;
        world.Step(kStep);  // the shapes made, at the bones' scale
        for (const auto& ref : ragdoll->rigidbodies) {
            const platform::Rigidbody* body = ref.get();
            const platform::Collider* collider = body ? body->object().Get<platform::Collider>() : nullptr;
            if (!collider) continue;
            const platform::Transform& t = body->transform();
            bones.push_back({body, collider, btTransform(Bt(t.rotation()), Bt(t.position()))});
        }
        const auto indexOf = [&](const platform::Rigidbody* b) {
            for (std::size_t i = 0; i < bones.size(); ++i) {
                if (bones[i].body == b) return static_cast<int>(i);
            }
            return -1;
        };
        for (std::size_t i = 0; i < bones.size(); ++i) {
            for (const auto& component : bones[i].body->object().components()) {
                if (const auto* joint = dynamic_cast<const platform::Joint*>(component.get())) {
                    links.push_back({joint, static_cast<int>(i), indexOf(joint->connectedBody())});
                }
            }
        }
    }

    ContentRoot content;
    platform::World world;
    std::vector<Bone> bones;
    std::vector<Link> links;
};

// Bullet alone: the figures as bodies and constraints of a plain dynamics world.
class PlainFigures {
public:
    PlainFigures(const Rig& rig, int count)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_), rig_(rig) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        groundShape_ = std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200));
        ground_ = std::make_unique<btRigidBody>(0, nullptr, groundShape_.get());
        ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addRigidBody(ground_.get());
        for (const Rig::Bone& bone : rig.bones) shapes_.push_back(MakeShape(bone));
        for (int f = 0; f < count; ++f) AddFigure(GridPoint(f));
    }
    ~PlainFigures() {
        for (auto& c : constraints_) world_.removeConstraint(c.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        world_.removeRigidBody(ground_.get());
    }

    // Figure `f` stands where it started, every bone still, and goes limp from there.
    void StandUp(int f) {
        const std::size_t n = rig_.bones.size();
        const btTransform at(btQuaternion::getIdentity(), Bt(GridPoint(f)));
        for (std::size_t k = 0; k < n; ++k) {
            btRigidBody& body = *bodies_[static_cast<std::size_t>(f) * n + k];
            body.setWorldTransform(at * rig_.bones[k].pose);
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            body.activate(true);
        }
    }
    void Step() { world_.stepSimulation(kStep, 0, kStep); }
    int Moving() const {
        int moving = 0;
        for (const auto& b : bodies_) moving += b->isActive();
        return moving;
    }

private:
    // A shape off the body's origin goes into a compound, the only way Bullet offers.
    std::unique_ptr<btCollisionShape> MakeShape(const Rig::Bone& bone) {
        auto shape = bone.collider->MakeShape(bone.collider->transform().lossyScale());
        const Vec3 centre = bone.collider->PlacedCenter();
        if (centre == Vec3{0}) return shape;
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(centre)), shape.get());
        children_.push_back(std::move(shape));
        return compound;
    }
    void AddFigure(Vec3 at) {
        const std::size_t first = bodies_.size();
        const btTransform place(btQuaternion::getIdentity(), Bt(at));
        for (std::size_t k = 0; k < rig_.bones.size(); ++k) {
            const platform::Rigidbody& bone = *rig_.bones[k].body;
            btCollisionShape* shape = shapes_[k].get();
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(bone.mass(), inertia);
            btRigidBody::btRigidBodyConstructionInfo info(bone.mass(), nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(place * rig_.bones[k].pose);
            body->setDamping(1 - std::exp(-bone.drag()), 1 - std::exp(-bone.angularDrag()));
            const float speed = std::sqrt(2 * std::max(0.0f, bone.sleepThreshold()));
            body->setSleepingThresholds(speed, speed);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
        // Bones of one figure never meet.
        for (std::size_t i = first; i < bodies_.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies_.size(); ++j) bodies_[i]->setIgnoreCollisionCheck(bodies_[j].get(), true);
        }
        for (const Rig::Link& link : rig_.links) {
            btRigidBody& a = *bodies_[first + static_cast<std::size_t>(link.a)];
            btRigidBody& b = link.b >= 0 ? *bodies_[first + static_cast<std::size_t>(link.b)] : btTypedConstraint::getFixedBody();
            const btTransform frame = place * link.joint->WorldFrame();
            auto made = link.joint->MakeConstraint(a, b, a.getWorldTransform().inverse() * frame, b.getWorldTransform().inverse() * frame);
            world_.addConstraint(made.get(), true);
            constraints_.push_back(std::move(made));
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    const Rig& rig_;
    std::unique_ptr<btCollisionShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_, children_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
};

// The shipped soldier, through our layer (`game` false: its bones let go by hand) or the game.
class OurFigures {
public:
    OurFigures(int count, bool game) : game_(game) {
        world_.time().fixedFrameSeconds(kStep);
        Ground(world_);
        for (int f = 0; f < count; ++f) {
            auto made = platform::Assets::Instantiate(world_, "PF Enemy Soldier");
            if (!made) continue;
            made.value()->transform().position(GridPoint(f));
            figures_.emplace_back(made.value()->Get<gyre::FXRagdoll>());
        }
        world_.Step(kStep);
    }
    void StandUp(int f) {
        gyre::FXRagdoll* ragdoll = figures_[static_cast<std::size_t>(f)].get();
        if (!ragdoll) return;
        ragdoll->StartOver();
        if (game_) {
            ragdoll->EnableRagdoll(true);
            return;
        }
        for (const auto& ref : ragdoll->rigidbodies) {
            platform::Rigidbody* body = ref.get();
            if (!body) continue;
            body->isKinematic(false);
            for (const auto& component : body->object().components()) {
                if (auto* collider = dynamic_cast<platform::Collider*>(component.get())) collider->isTrigger(false);
            }
        }
    }
    void Step() { world_.Step(kStep); }
    int Moving() { return static_cast<int>(world_.Service<platform::PhysicsWorld>().SimulatedBodyCount()); }

private:
    ContentRoot content_;
    platform::World world_;
    std::vector<platform::Ref<gyre::FXRagdoll>> figures_;
    bool game_;
};

template <class Figures>
void Fall(benchmark::State& state, Figures& figures, int count, int stepsDown) {
    // Figure f goes limp at step f * stepsDown / count of each cycle: a steady stream of deaths.
    long step = 0;
    const auto once = [&] {
        const long phase = step % stepsDown;
        for (int f = 0; f < count; ++f) {
            if (static_cast<long>(f) * stepsDown / count == phase) figures.StandUp(f);
        }
        figures.Step();
        ++step;
    };
    for (int i = 0; i < 2 * stepsDown; ++i) once();  // every figure down once
    double moving = 0;
    long steps = 0;
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(1 << 14);
    for (auto _ : state) {
        const auto began = Clock::now();
        once();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        moving += figures.Moving();
        ++steps;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["moving"] = steps ? moving / static_cast<double>(steps) : 0;
    state.counters["deaths_per_s"] = static_cast<double>(count) / (static_cast<float>(stepsDown) * kStep);
}

void BM_FallingFigures(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    if (state.range(0) == 0) {
        const Rig rig;
        PlainFigures figures(rig, count);
        Fall(state, figures, count, static_cast<int>(state.range(2)));
        state.counters["bones"] = static_cast<double>(rig.bones.size());
        state.counters["joints"] = static_cast<double>(rig.links.size());
    } else {
        OurFigures figures(count, state.range(0) == 2);
        Fall(state, figures, count, static_cast<int>(state.range(2)));
    }
}
// {way, figures, steps}: way 0 Bullet alone, 1 our layer, 2 the game's ragdolls; each figure is
// stood up again `steps` after it went limp, and `figures` is 53 a second of that: the played
// level's deaths. One second is less than a fall takes (most are still crumpling), two is about
// the time a fallen soldier takes to come to rest there, four is its time in the pool.
BENCHMARK(BM_FallingFigures)
    ->ArgNames({"way", "figures", "steps"})
    ->Args({0, 53, 50})
    ->Args({1, 53, 50})
    ->Args({2, 53, 50})
    ->Args({0, 106, 100})
    ->Args({1, 106, 100})
    ->Args({2, 106, 100})
    ->Args({0, 212, 200})
    ->Args({2, 212, 200})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
