// What the player's shots leave behind comes to rest as it would in the eye: a thrown-off helmet
// rolls a little and stops, a heap of broken pieces settles, a burst of fallen soldiers lies still
// on the ground. Shipped soldiers, buildings and projectiles, shot through the firing path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/LevelTest.h"
#include "effects/FXRagdoll.h"
#include "effects/RagdollBudget.h"
#include "enemies/Enemy.h"
#include "platform/content/Assets.h"
#include "platform/physics/Rigidbody.h"

namespace gyre::testing {
namespace {

using platform::Vec3;

class ComingToRestTest : public LevelTest {
protected:
    ComingToRestTest() {
        platform::SceneObject& ground = world.CreateObject("Ground");
        ground.layer(platform::Layers::NameToLayer("Ground"));
        ground.transform().position({0, -0.5f, 0});
        ground.Add<platform::BoxCollider>().size({200, 1, 200});
        MakeLevel();
        Arm({Weapon(100000, 1, 0.05f)});
        Frames(1);
    }

    platform::SceneObject& Make(const char* name, Vec3 at, float yaw = 0, platform::SceneObject* parent = nullptr) {
        auto made = platform::Assets::Instantiate(world, name, parent ? &parent->transform() : nullptr);
        EXPECT_TRUE(made) << name;
        platform::SceneObject& o = *made.value();
        o.transform().position(at);
        o.transform().rotation(platform::Euler(0, yaw, 0));
        return o;
    }
    Enemy& Rifleman(Vec3 at, float yaw = 0) { return *Make("PF Enemy Rifleman", at, yaw, targetArea).Get<Enemy>(); }

    // The finger over `point` holding fire for `seconds`.
    void ShootAt(Vec3 point, float seconds) {
        const Vec3 screen = camera->WorldToScreenPoint(point);
        platform::Input::Current().Push(platform::InputEvent::PointerMove({screen.x, screen.y}));
        Frames(1);
        level->IsFiring(true);
        Seconds(seconds);
        level->IsFiring(false);
    }

    // Seconds until every body `bodies` gives is asleep (at most `limit`), stepping the world.
    template <class Bodies>
    float SecondsToRest(Bodies bodies, float limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            bool resting = true;
            for (const platform::Rigidbody* b : bodies()) resting = resting && b->IsSleeping();
            if (resting) return static_cast<float>(frame) / 60.0f;
            Frames(1);
        }
        return limit;
    }

    // The thrown-off copies: roots of that name.
    std::vector<platform::Rigidbody*> Copies(const std::string& name) const {
        std::vector<platform::Rigidbody*> found;
        for (platform::SceneObject* root : world.roots()) {
            if (root->name() == name && !root->IsDestroying()) found.push_back(root->Get<platform::Rigidbody>());
        }
        return found;
    }
    std::vector<platform::Rigidbody*> Debris() const {
        std::vector<platform::Rigidbody*> found;
        for (platform::Transform* child : debrisArea->transform().children()) {
            if (auto* b = child->object().Get<platform::Rigidbody>()) found.push_back(b);
        }
        return found;
    }

    // Shoots the vehicle until its wreck stands in the level.
    void Destroy(Vec3 vehicle) {
        const Vec3 at = vehicle + Vec3{0, 1, 0};
        for (int burst = 0; burst < 10 && !Wreck(); ++burst) ShootAt(at, 0.2f);
        for (int frame = 0; frame < 120 && !Wreck(); ++frame) Frames(1);
    }
    platform::SceneObject* Wreck() const {
        for (platform::SceneObject* root : world.roots()) {
            if (root->name().find("Wreck") != std::string::npos && !root->IsDestroying()) return root;
        }
        return nullptr;
    }
    static std::vector<platform::Rigidbody*> Bones(const std::vector<Enemy*>& soldiers) {
        std::vector<platform::Rigidbody*> bones;
        for (const Enemy* e : soldiers) {
            for (const auto& bone : e->fxRagdoll->rigidbodies) bones.push_back(bone.get());
        }
        return bones;
    }
    static float Fastest(const std::vector<platform::Rigidbody*>& bodies) {
        float fastest = 0;
        for (const platform::Rigidbody* b : bodies) fastest = std::max(fastest, glm::length(b->velocity()));
        return fastest;
    }
};

class ThrownOffPartsTest : public ComingToRestTest, public ::testing::WithParamInterface<float> {};

// A rifleman shot beside a truck throws off his helmet and rifle; the truck, shot next, blows up
// and its blast sends them skidding over the ground. They roll a little and lie still.
TEST_P(ThrownOffPartsTest, AHelmetAndRifleBlownAwayRollALittleAndLieStill) {
    Enemy& soldier = Rifleman({0, 0, 0}, GetParam());
    const Vec3 truck{3, 0, 1.5f};
    Make("PF Truck", truck, 20, targetArea);
    Frames(2);
    ShootAt({-0.5f, 0, 0}, 0.05f);
    Seconds(0.6f);
    ASSERT_TRUE(soldier.IsDead());
    ASSERT_EQ(Copies("Helmet").size(), 1u);
    ASSERT_EQ(Copies("Rifle").size(), 1u);
    ASSERT_EQ(Wreck(), nullptr);
    const std::vector<platform::Rigidbody*> parts{Copies("Helmet")[0], Copies("Rifle")[0]};
    Destroy(truck);
    ASSERT_NE(Wreck(), nullptr);
    float thrown = 0;
    for (int frame = 0; frame < 20; ++frame, Frames(1)) thrown = std::max(thrown, glm::length(parts[0]->velocity()));
    EXPECT_GT(thrown, 3.0f);  // the blast reached the helmet
    EXPECT_LT(SecondsToRest([&] { return parts; }, 10), 2.2f);
    for (const platform::Rigidbody* part : parts) {
        EXPECT_TRUE(part->IsSleeping()) << part->object().name();
        EXPECT_LT(part->transform().position().y, 0.3f) << part->object().name();
        EXPECT_GT(part->transform().position().y, -0.05f) << part->object().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Facings, ThrownOffPartsTest, ::testing::Values(0.0f, 120.0f, 240.0f));

struct HeapCase {
    const char* building;
    float truckX;
};

class HeapTest : public ComingToRestTest, public ::testing::WithParamInterface<HeapCase> {};

// Shots break a building's wall into a heap; a truck beside it, shot next, blows up and throws
// the heap about. The pieces settle within moments, all of them, so the debris area can clear them.
TEST_P(HeapTest, AHeapOfBrokenPiecesThrownByABlastSettles) {
    Make(GetParam().building, {0, 0, 0});
    const Vec3 truck{GetParam().truckX, 0, 1};
    Make("PF Truck", truck, 90, targetArea);
    Frames(2);
    for (int k = 0; k < 6; ++k) ShootAt({static_cast<float>(k % 3) - 1, 0.5f + static_cast<float>(k / 3), -1.5f}, 0.15f);
    Seconds(0.5f);
    const std::size_t broken = Debris().size();
    ASSERT_GE(broken, 15u);
    ASSERT_EQ(Wreck(), nullptr);
    Destroy(truck);
    ASSERT_NE(Wreck(), nullptr);
    Frames(3);
    EXPECT_GT(Fastest(Debris()), 1.5f);  // the blast reached the heap
    EXPECT_LT(SecondsToRest([&] { return Debris(); }, 10), 2.8f);
    EXPECT_GE(Debris().size() + 2, broken);  // at rest, hardly any cleared away meanwhile
}

INSTANTIATE_TEST_SUITE_P(Buildings, HeapTest,
                         ::testing::Values(HeapCase{"PF Building Shed", 4.5f}, HeapCase{"PF Building Shed", 6},
                                           HeapCase{"PF Building House", 4.5f}, HeapCase{"PF Building House", 6},
                                           HeapCase{"PF Building Hall", 4.5f}, HeapCase{"PF Building Hall", 6}));

// Twenty soldiers standing close, shot within a moment: more figures go limp than the budget moves
// at full strength. They fall in a heap and all lie still on the ground within a few seconds.
TEST_F(ComingToRestTest, ABurstOfDeathsPastTheBudgetLiesStillOnTheGround) {
    std::vector<Enemy*> soldiers;
    for (int i = 0; i < 20; ++i) {
        soldiers.push_back(&Rifleman({static_cast<float>(i % 5) * 0.9f - 1.8f, 0, static_cast<float>(i / 5) * 0.9f - 1.35f},
                                     37.0f * static_cast<float>(i)));
    }
    Frames(2);
    for (int k = 0; k < 4; ++k) ShootAt({static_cast<float>(k % 2) * 1.8f - 0.9f, 0, static_cast<float>(k / 2) * 1.8f - 0.9f}, 0.05f);
    Seconds(0.4f);
    for (const Enemy* e : soldiers) ASSERT_TRUE(e->IsDead());
    static_assert(RagdollBudget::kMoving < 20);
    // Which way each figure of a symmetric heap tips is up to the solver's order, and the heap's
    // time to rest with it: from about 2.2 to 4.7 s for facings a hundredth of a degree apart.
    EXPECT_LT(SecondsToRest([&] { return Bones(soldiers); }, 10), 5.0f);
    for (const Enemy* e : soldiers) {
        for (const auto& bone : e->fxRagdoll->rigidbodies) {
            EXPECT_TRUE(bone->IsSleeping());
            EXPECT_GT(bone->transform().position().y, -0.05f);  // on the ground, not sunk into it
        }
        EXPECT_LT(e->fxRagdoll->rigidbodies[2]->transform().position().y, 0.7f);  // the head is down
    }
}

// Sixteen soldiers apart from each other, shot one after another: each figure, past the budget or
// not, falls and lies still within a moment of its fall, not seconds later.
TEST_F(ComingToRestTest, ASoldierShotFallsAndLiesStillWithinAMoment) {
    std::vector<Enemy*> soldiers;
    for (int i = 0; i < 16; ++i) {
        Enemy& e = Rifleman({static_cast<float>(i % 4) * 3 - 4.5f, 0, static_cast<float>(i / 4) * 3 - 4.5f}, 47.0f * static_cast<float>(i));
        e.IsAlerted(true);
        soldiers.push_back(&e);
    }
    Seconds(1.5f);  // crouched and firing back
    for (const Enemy* e : soldiers) ShootAt(e->transform().position() + Vec3{-0.5f, 0, 0}, 0.05f);
    std::vector<Enemy*> last{soldiers.back()};
    for (int frame = 0; frame < 60 && !last[0]->IsDead(); ++frame) Frames(1);
    ASSERT_TRUE(last[0]->IsDead());
    for (const Enemy* e : soldiers) ASSERT_TRUE(e->IsDead());
    Frames(1);
    EXPECT_LT(SecondsToRest([&] { return Bones(last); }, 10), 1.8f);
    EXPECT_LT(SecondsToRest([&] { return Bones(soldiers); }, 10), 1.8f);
    for (const Enemy* e : soldiers) {
        for (const auto& bone : e->fxRagdoll->rigidbodies) EXPECT_GT(bone->transform().position().y, -0.05f);
        EXPECT_LT(e->fxRagdoll->rigidbodies[2]->transform().position().y, 0.5f);
    }
}

struct LandingCase {
    float yaw;
    bool alerted;  // crouched and firing back when shot, or standing at its post
};

class LandingTest : public ComingToRestTest, public ::testing::WithParamInterface<LandingCase> {
protected:
    static constexpr float kCrawl = 0.3f;  // metres a second: a few millimetres a frame
};

// A soldier shot on open ground falls, and once every bone of it lies low it is still within a
// moment: held from a crawl, not stopped in the middle of a roll, lying on the ground.
TEST_P(LandingTest, AFallenSoldierLiesStillSoonAfterItLands) {
    Enemy& soldier = Rifleman({0, 0, 0}, GetParam().yaw);
    soldier.IsAlerted(GetParam().alerted);
    Seconds(1.5f);
    ShootAt({-0.5f, 0, 0}, 0.05f);
    for (int frame = 0; frame < 60 && !soldier.IsDead(); ++frame) Frames(1);
    ASSERT_TRUE(soldier.IsDead());
    const std::vector<platform::Rigidbody*> bones = Bones({&soldier});
    const auto highest = [&] {
        float y = -1e9f;
        for (const platform::Rigidbody* b : bones) y = std::max(y, b->transform().position().y);
        return y;
    };
    int frame = 0;
    for (; frame < 300 && highest() > 0.45f; ++frame) Frames(1);
    ASSERT_LT(frame, 300) << "never came down";
    const float landed = static_cast<float>(frame) / 60.0f;
    // From then on: when a bone last moved faster than a crawl, and how fast it still went.
    int moved = frame;
    float crawl = 0;
    for (; frame < 600; ++frame) {
        bool resting = true;
        for (const platform::Rigidbody* b : bones) resting = resting && b->IsSleeping();
        if (resting) break;
        crawl = Fastest(bones);
        if (crawl > kCrawl) moved = frame;
        Frames(1);
    }
    ASSERT_LT(frame, 600) << "never came to rest";
    const float still = static_cast<float>(frame - moved) / 60.0f;
    EXPECT_LT(static_cast<float>(frame) / 60.0f - landed, 1.0f) << "landed after " << landed << " s";
    EXPECT_LT(still, 0.3f) << "crawled that long before it was still";
    EXPECT_LT(crawl, kCrawl);
    for (const platform::Rigidbody* bone : bones) {
        EXPECT_GT(bone->transform().position().y, -0.05f) << bone->object().name();
        EXPECT_LT(bone->transform().position().y, 0.5f) << bone->object().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Soldiers, LandingTest,
                         ::testing::Values(LandingCase{0, false}, LandingCase{90, false}, LandingCase{200, false},
                                           LandingCase{0, true}, LandingCase{135, true}, LandingCase{290, true}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             return std::string(info.param.alerted ? "Crouched" : "Standing") +
                                    std::to_string(static_cast<int>(info.param.yaw));
                         });

// A figure lying at rest, thrown about by a blast, falls as lively as ever and then lies still
// again, where it landed.
TEST_F(ComingToRestTest, AFigureWokenByABlastComesToRestAgain) {
    Enemy& soldier = Rifleman({0, 0, 0});
    Frames(2);
    ShootAt({-0.5f, 0, 0}, 0.05f);
    Seconds(0.6f);
    ASSERT_TRUE(soldier.IsDead());
    const std::vector<platform::Rigidbody*> bones = Bones({&soldier});
    ASSERT_LT(SecondsToRest([&] { return bones; }, 10), 10.0f);
    Make("PF FX Explosion Large", {2, 0.5f, 0});
    Frames(2);
    EXPECT_GT(Fastest(bones), 2.0f);
    EXPECT_LT(SecondsToRest([&] { return bones; }, 10), 1.8f);
    for (const platform::Rigidbody* bone : bones) EXPECT_GT(bone->transform().position().y, -0.05f);
    EXPECT_LT(bones[2]->transform().position().y, 0.7f);
}

}  // namespace
}  // namespace gyre::testing
