// What standing soldiers cost the physics each frame: figures of thirteen kinematic bones, each
// with a trigger box and held to its parent by a joint, turned toward a target and swaying as
// the animation moves them, every bone placed anew each step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace {

using platform::SceneObject;
using platform::Vec3;

// Times world steps over a crowd of jointed figures that are posed again before each step.
// MakeSoldier assembles a figure through Bone, parent before child, and keeps pointers to the
// objects it may need later. The frame lambda writes the new rotations first and then steps the
// world, so the physics meets moved bones each time. The same lambda serves the warm-up and the
// measured loop, sharing one running clock.
struct Soldier {
    SceneObject* root = nullptr;
    SceneObject* spine = nullptr;
    SceneObject* armL = nullptr;
    SceneObject* armR = nullptr;
    float phase = 0;
};

SceneObject& Bone(platform::World& world, SceneObject& parent, Vec3 local, Vec3 size, SceneObject* joinedTo) {
    SceneObject& o = world.CreateObject("Bone", &parent.transform());
    o.transform().localPosition(local);
    auto& body = o.Add<platform::Rigidbody>();
    body.isKinematic(true);
    body.mass(2);
    auto& box = o.Add<platform::BoxCollider>();
    box.size(size);
    // Lifts the box by half its height so that it starts at the bone's origin: a height of 0.45
    // gives a centre at 0.225 and a span from 0 to 0.45.
    box.center({0, size.y * 0.5f, 0});
    box.isTrigger(true);
    // Reads the parent's body, so the parent must already have been through Bone. The pelvis
    // passes null and gets no joint, which leaves 12 joints for 13 bones.
    if (joinedTo) o.Add<platform::ConeTwistJoint>().connectedBody(joinedTo->Get<platform::Rigidbody>());
    return o;
}

Soldier MakeSoldier(platform::World& world, SceneObject& level, Vec3 at) {
    Soldier s;
    s.root = &world.CreateObject("Soldier", &level.transform());
    s.root->transform().localPosition(at);
    SceneObject& rig = world.CreateObject("Rig", &s.root->transform());
    SceneObject& pelvis = Bone(world, rig, {0, 1, 0}, {0.34f, 0.2f, 0.2f}, nullptr);
    s.spine = &Bone(world, pelvis, {0, 0.1f, 0}, {0.38f, 0.45f, 0.22f}, &pelvis);
    Bone(world, *s.spine, {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, s.spine);
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& upper = Bone(world, *s.spine, {0.25f * side, 0.4f, 0}, {0.1f, 0.3f, 0.1f}, s.spine);
        SceneObject& lower = Bone(world, upper, {0, 0.3f, 0}, {0.09f, 0.28f, 0.09f}, &upper);
        Bone(world, lower, {0, 0.28f, 0}, {0.08f, 0.1f, 0.05f}, &lower);
        (side < 0 ? s.armL : s.armR) = &upper;
        // Thighs hang from the pelvis, not the spine, so the sway of the spine leaves the legs
        // still.
        SceneObject& thigh = Bone(world, pelvis, {0.1f * side, -0.1f, 0}, {0.14f, 0.42f, 0.14f}, &pelvis);
        Bone(world, thigh, {0, -0.42f, 0}, {0.12f, 0.4f, 0.12f}, &thigh);
    }
    return s;
}

void BM_StandingFigures(benchmark::State& state) {
    platform::World world;
    world.time().fixedFrameSeconds(platform::Time::kFixedStepSeconds);  // one physics step a frame
    world.Service<platform::PhysicsWorld>();
    SceneObject& level = world.CreateObject("Level");
    std::vector<Soldier> soldiers;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Rows of 20, three units apart: soldier 45 is in column 5 of row 2, at x 15 and z 6.
        Soldier s = MakeSoldier(world, level, {static_cast<float>(i % 20) * 3.0f, 0, static_cast<float>(i / 20) * 3.0f});
        // Offsets each figure's sines so that neighbours do not move in lockstep.
        s.phase = static_cast<float>(i) * 0.37f;
        soldiers.push_back(s);
    }
    float time = 0;
    const auto frame = [&] {
        // Advances by the step and not by the wall clock, so the poses depend on the frame number
        // alone, however fast the machine is.
        time += platform::Time::kFixedStepSeconds;
        for (Soldier& s : soldiers) {
            // Turning toward a target that moves, breathing, and an arm swinging.
            s.root->transform().rotation(platform::Euler(0, 20 * std::sin(time * 0.5f + s.phase), 0));
            s.spine->transform().localRotation(platform::Euler(2 * std::sin(time * 3 + s.phase), 0, 0));
            s.armR->transform().localRotation(platform::Euler(30 * std::sin(time * 2 + s.phase), 0, 0));
        }
        world.Step(platform::Time::kFixedStepSeconds);
    };
    for (int i = 0; i < 20; ++i) frame();  // every figure made and in the world
    for (auto _ : state) frame();
    // 13 is 3 for pelvis, spine and head plus 5 for each side; change it together with
    // MakeSoldier.
    state.counters["bones"] = static_cast<double>(count * 13);
}
BENCHMARK(BM_StandingFigures)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
