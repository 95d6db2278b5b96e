/*
 * Checks that Fire only records a request, which the gun's next late update turns into one bullet,
 * and that a dead gun changes its material. The fixture builds a gun with a muzzle child, a flash
 * template and one rendered part; the tests then make requests and step the world with Frames.
 * Reading shouldFire and Shots() around a frame shows when a shot leaves.
 */
#include "enemies/EnemyWeapon.h"

#include <gtest/gtest.h>

#include "SoldierScene.h"

namespace gyre::testing {
namespace {

// Asks for one shot from its late update, which comes after the gun's (it was made later).
class LateRequester : public platform::Component {
public:
    EnemyWeapon* gun = nullptr;
    bool asked = false;

protected:
    void PostUpdate() override {
        // Asking once matters: a second request in the next frame would again come after the gun's
        // turn and leave shouldFire set when the test expects it cleared.
        if (!asked) gun->Fire({0, 0, 1});
        asked = true;
    }
};

class EnemyWeaponTest : public SoldierScene {
protected:
    EnemyWeaponTest() {
        // The gun finds the template by its file name, while the object made from it is called
        // "Test Flash", the name looked for under the muzzle.
        folder.Write("templates/PF Test Flash.json", R"({"name": "Test Flash"})");
        Level();
        platform::SceneObject& o = world.CreateObject("Gun");
        o.transform().position({5, 1, 0});
        weapon = &o.Add<EnemyWeapon>();
        platform::SceneObject& muzzle = world.CreateObject("Muzzle", &o.transform());
        // With the gun unrotated at {5, 1, 0}, this puts the muzzle at {5, 1, 1} in the world,
        // where the bullet must start.
        muzzle.transform().localPosition({0, 0, 1});
        weapon->muzzle = muzzle;
        weapon->bulletPrefab.name = "PF Test Bullet";
        weapon->muzzleFlarePrefab.name = "PF Test Flash";
        platform::SceneObject& part = world.CreateObject("Stock", &o.transform());
        part.Add<platform::MeshFilter>().primitive = platform::PrimitiveType::Box;
        weapon->meshRenderers.emplace_back(&part.Add<platform::MeshRenderer>());
        weapon->matDead.name = "Gun Dead";
    }
    std::vector<platform::SceneObject*> Shots() const {
        std::vector<platform::SceneObject*> out;
        for (platform::SceneObject* root : world.roots()) {
            // Only root objects are searched, so a bullet parented to something else would not be
            // counted.
            if (root->Get<EnemyBullet>()) out.push_back(root);
        }
        return out;
    }
    EnemyWeapon* weapon = nullptr;
};

TEST_F(EnemyWeaponTest, AShotLeavesTheMuzzleAtTheNextLateUpdateAlongItsDirection) {
    // The direction has length 2 to show that only its heading counts: the bullet's forward is
    // compared with the unit vector.
    weapon->Fire({0, 0, 2});
    EXPECT_TRUE(weapon->shouldFire);
    EXPECT_TRUE(Shots().empty());
    Frames(1);
    EXPECT_FALSE(weapon->shouldFire);
    ASSERT_EQ(Shots().size(), 1u);
    const platform::Transform& bullet = Shots()[0]->transform();
    EXPECT_LT(glm::length(bullet.position() - platform::Vec3{5, 1, 1}), 1e-4);
    EXPECT_GT(glm::dot(bullet.forward(), platform::Vec3{0, 0, 1}), 0.9999f);
    const platform::Transform& muzzle = weapon->muzzle->transform();
    ASSERT_EQ(muzzle.childCount(), 1u);
    EXPECT_EQ(muzzle.GetChild(0).object().name(), "Test Flash");
    EXPECT_EQ(muzzle.GetChild(0).localPosition(), (platform::Vec3{0, 0, 0}));
}

TEST_F(EnemyWeaponTest, TwoRequestsBeforeTheLateUpdateMakeOneBulletAlongTheLaterDirection) {
    weapon->Fire({0, 0, 1});
    weapon->Fire({1, 0, 0});
    Frames(1);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_GT(glm::dot(Shots()[0]->transform().forward(), platform::Vec3{1, 0, 0}), 0.9999f);
    // A further frame would bring out a second bullet if the requests were queued instead of the
    // later replacing the earlier.
    Frames(1);
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(EnemyWeaponTest, AShotAskedForAfterTheGunsLateUpdateLeavesInTheNextFrame) {
    world.CreateObject("Requester").Add<LateRequester>().gun = weapon;
    Frames(1);
    EXPECT_TRUE(weapon->shouldFire);
    EXPECT_TRUE(Shots().empty());
    Frames(1);
    EXPECT_FALSE(weapon->shouldFire);
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(EnemyWeaponTest, DeadGunsWearTheDeadMaterial) {
    const platform::MeshRenderer& part = *weapon->meshRenderers[0];
    // The address is kept so that the checks below compare which material is in use, not how it
    // looks.
    const platform::Material* alive = &part.sharedMaterial();
    weapon->IsDead(false);
    EXPECT_EQ(&part.sharedMaterial(), alive);
    weapon->IsDead(true);
    EXPECT_NE(&part.sharedMaterial(), alive);
    EXPECT_EQ(part.sharedMaterial().color, platform::Material::Load("Gun Dead").value()->color);
}

}  // namespace
}  // namespace gyre::testing
