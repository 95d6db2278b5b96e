/*
 * Checks how a building opens where it is hit. The first group builds meshes with vertices on one
 * axis and calls Hide directly, so each vertex's distance can be compared with the radius r = 1.5
 * × radius + 2. The second group takes the shipped shed and sends it a bullet's OnHit, which must
 * hide part of the shell and move loosened pieces to the debris area. Both rely on a frame being
 * stepped after the building is made, before anything hits it.
 */
#include "combat/destructibles/Building.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "platform/render/Mesh.h"
#include "platform/scene/World.h"

namespace gyre::testing {
namespace {

class BuildingTest : public TestWorld {
protected:
    // A building at (10, 0, 0) whose vertices lie on its local x axis at the given distances.
    Building& Make(const std::vector<float>& xs, platform::Vec3 at = {10, 0, 0}) {
        auto mesh = std::make_shared<platform::Mesh>();
        for (float x : xs) mesh->vertices.push_back({x, 0, 0});
        platform::SceneObject& o = world.CreateObject("Building");
        o.transform().position(at);
        o.Add<platform::MeshFilter>().sharedMesh(mesh);
        Building& b = o.Add<Building>();
        // The frame lets the building start, which fills its vertices and colors; the tests read
        // both straight after this call.
        Frames(1);
        return b;
    }
    // Reads the colours from the mesh and not from the building's own colors field, so a change
    // that never reached the mesh would show.
    static std::vector<float> Alphas(Building& b) {
        std::vector<float> out;
        for (const platform::Color& c : b.meshFilter->mesh().colors) out.push_back(c.a);
        return out;
    }
};

TEST_F(BuildingTest, StartTakesWorldVerticesAndMakesEveryVertexOpaqueWhite) {
    Building& b = Make({0, 1, 2});
    ASSERT_EQ(b.vertices.size(), 3u);
    // The local x of 2 plus the building's x of 10 gives 12 in world space.
    EXPECT_FLOAT_EQ(b.vertices[2].x, 12);
    EXPECT_EQ(Alphas(b), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(b.colors[1], (platform::Color{1, 1, 1, 1}));
}

TEST_F(BuildingTest, RadiusTwoHidesBelowFiveAndNotAtFive) {
    // Hit at the building's origin, world (10, 0, 0): r = 1.5 × 2 + 2 = 5.
    struct Case {
        float distance;
        bool hidden;
    };
    // The comparison is strict, so a vertex exactly 5 away stays visible, and it uses the
    // distance, so -4.9 is hidden just as 4.9 would be.
    const Case cases[] = {{0, true}, {4.0f, true}, {4.99f, true}, {5.0f, false}, {5.01f, false}, {-5.0f, false}, {-4.9f, true}};
    std::vector<float> xs;
    for (const Case& c : cases) xs.push_back(c.distance);
    Building& b = Make(xs);
    b.Hide({10, 0, 0}, 2);
    const std::vector<float> alphas = Alphas(b);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(alphas[i], cases[i].hidden ? 0.0f : 1.0f) << "vertex at distance " << cases[i].distance;
        EXPECT_EQ(b.colors[i].r, 1.0f) << "colour stays";
    }
}

TEST_F(BuildingTest, HiddenVerticesStayHiddenAndASecondImpactAtThePointHidesNoMore) {
    Building& b = Make({1, 3, 6, 9});
    // The vertices at 1 and 3 lie within 3.5, those at 6 and 9 do not.
    b.Hide({10, 0, 0}, 1);  // r = 3.5
    const std::vector<float> once = Alphas(b);
    b.Hide({10, 0, 0}, 1);
    EXPECT_EQ(Alphas(b), once);
    EXPECT_EQ(once, (std::vector<float>{0, 0, 1, 1}));
    // World x 19 is local 9. The vertex at 6 is 3 away and stays visible, while those at 1 and 3
    // keep alpha 0 though this impact is far from them.
    b.Hide({19, 0, 0}, 0);  // r = 2: reaches the vertex at 9 only
    EXPECT_EQ(Alphas(b), (std::vector<float>{0, 0, 1, 0}));
}

TEST_F(BuildingTest, FarImpactChangesNothingAndOtherBuildingsKeepTheirMesh) {
    auto shared = std::make_shared<platform::Mesh>();
    shared->vertices = {{0, 0, 0}, {1, 0, 0}};
    platform::SceneObject& a = world.CreateObject("A");
    a.Add<platform::MeshFilter>().sharedMesh(shared);
    Building& first = a.Add<Building>();
    platform::SceneObject& c = world.CreateObject("C");
    c.Add<platform::MeshFilter>().sharedMesh(shared);
    Building& second = c.Add<Building>();
    Frames(1);
    // With r = 5 the nearest vertex is still 99 units away.
    first.Hide({100, 0, 0}, 2);
    EXPECT_EQ(Alphas(first), (std::vector<float>{1, 1}));
    // Both buildings stand at the origin, so this point with r = 2 would cover the second one's
    // vertices too; they stay opaque because Hide changes only the building it is called on.
    first.Hide({0, 0, 0}, 0);
    EXPECT_EQ(Alphas(first), (std::vector<float>{0, 0}));
    EXPECT_EQ(Alphas(second), (std::vector<float>{1, 1}));
    // The shared mesh may have no colours at all, but it must not have taken on the first
    // building's hidden ones.
    EXPECT_TRUE(shared->colors.empty() || shared->colors[0].a == 1.0f);
}

}  // namespace
}  // namespace gyre::testing

#include "combat/Bullet.h"
#include "enemies/LevelScene.h"
#include "platform/physics/Rigidbody.h"

namespace gyre::testing {
namespace {

// The shipped shed under fire from a player projectile.
class BuildingHitTest : public LevelScene {
protected:
    BuildingHitTest() {
        Level();
        shed = platform::Assets::Instantiate(world, "PF Building Shed").value()->Get<Building>();
        Frames(1);
    }
    // Calls OnHit directly, so the result does not depend on flight or on a contact. A breakChance
    // of 1 or 0 takes chance out of the test.
    void Hit(platform::Vec3 at, float breakChance) {
        platform::SceneObject& o = world.CreateObject("Shot");
        o.transform().position(at);
        Bullet& bullet = o.Add<Bullet>();
        bullet.breakRadius = 1.2f;
        bullet.breakChance = breakChance;
        bullet.OnHit(at);
    }
    // Counts direct children only, so a piece moved to the debris area no longer counts.
    int Pieces() const {
        int n = 0;
        for (const platform::Transform* child : shed->transform().children()) {
            n += child->object().layer() == Layer("Building") ? 1 : 0;
        }
        return n;
    }
    int Hidden() const {
        int n = 0;
        for (const platform::Color& c : shed->colors) n += c.a == 0 ? 1 : 0;
        return n;
    }
    Building* shed = nullptr;
};

TEST_F(BuildingHitTest, TheShedIsAShellOverThirtyToEightyKinematicPieces) {
    EXPECT_GE(Pieces(), 30);
    EXPECT_LE(Pieces(), 80);
    for (const platform::Transform* child : shed->transform().children()) {
        if (child->object().layer() != Layer("Building")) continue;
        const auto* body = child->object().Get<platform::Rigidbody>();
        ASSERT_NE(body, nullptr) << child->object().name();
        EXPECT_TRUE(body->isKinematic());
    }
    EXPECT_TRUE(shed->meshFilter->mesh().vertices.size() > 100);  // fine enough to open locally
    EXPECT_EQ(Hidden(), 0);
}

TEST_F(BuildingHitTest, AHitOpensTheShellAroundItAndBreaksPiecesIntoTheDebris) {
    const int before = Pieces();
    Hit({0, 1.5f, -2}, 1);  // the middle of the front wall
    EXPECT_LT(Pieces(), before);
    EXPECT_GT(debrisArea->transform().childCount(), 0u);
    for (const platform::Transform* piece : debrisArea->transform().children()) {
        EXPECT_EQ(piece->object().layer(), Layer("Debris"));
        EXPECT_FALSE(piece->object().Get<platform::Rigidbody>()->isKinematic());
    }
    EXPECT_GT(Hidden(), 0);
    // Together with the check before it, this means that the hit hid some vertices but not all of
    // them.
    EXPECT_LT(Hidden(), static_cast<int>(shed->colors.size()));  // the back of the shed stays
}

TEST_F(BuildingHitTest, NoBreakChanceLeavesTheBuildingWhole) {
    const int before = Pieces();
    Hit({0, 1.5f, -2}, 0);
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(debrisArea->transform().childCount(), 0u);
    EXPECT_EQ(Hidden(), 0);
}

}  // namespace
}  // namespace gyre::testing
