/*
 * Steps a snowman area through a test world frame by frame and checks when snowmen appear, how
 * many may live at once and where they stand or walk. Each test sets the timing through Area(),
 * advances the world and looks at the live snowmen or the area's own count. The two sources of
 * snowmen are kept apart: a spawn time of 1000 seconds silences the timer so that only the batch
 * shows, and a batch of 0 leaves only the timer. The area starts in the first frame after it is
 * built, so frames must run before its state is read or changed.
 */
#include "enemies/SnowmanArea.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "enemies/Snowman.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/World.h"

namespace gyre::testing {
namespace {

class SnowmanAreaTest : public TestWorld {
protected:
    SnowmanAreaTest() {
        folder.Write("templates/PF Test Snowman.json",
                     R"({"name": "Snowman", "components": [{"type": "NavMeshAgent"},
                         {"type": "Snowman", "switchPosTimeRange": [1, 1]}]})");
    }

    SnowmanArea& Area(int batch, float interval, platform::Range spawnTimes, float limit, float radius = 10) {
        // The fields are filled in before Awaken(o), so the area wakes with the test's timing and
        // not with its defaults.
        platform::World::LifecycleHold hold(world);
        platform::SceneObject& o = world.CreateObject("Snowman Area");
        o.transform().position({100, 0, 0});  // not added: the area is measured from the origin
        o.Add<platform::SphereCollider>().radius(radius);
        SnowmanArea& a = o.Add<SnowmanArea>();
        a.snowmanPrefabs.emplace_back("PF Test Snowman");
        a.batchSpawnCount = batch;
        a.batchSpawnInterval = interval;
        a.spawnTimeRange = spawnTimes;
        a.snowmanCountRange = {0, limit};
        world.Awaken(o);
        return a;
    }
    std::vector<platform::SceneObject*> Snowmen() const {
        std::vector<platform::SceneObject*> out;
        for (platform::SceneObject* root : world.roots()) {
            if (root->Get<Snowman>() && !root->IsDestroying()) out.push_back(root);
        }
        return out;
    }
    // Seconds after the area started at which each snowman appeared.
    std::vector<double> SpawnTimes(float seconds) {
        std::vector<double> times;
        std::size_t seen = Snowmen().size();
        // Snowmen already there are given 0, which fits only an area started while the world's
        // clock was near 0. Later ones get the clock as it stood before the step that made them.
        for (std::size_t i = 0; i < seen; ++i) times.push_back(0);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            const double before = world.time().time();
            Frames(1);
            for (std::size_t n = Snowmen().size(); seen < n; ++seen) times.push_back(before);
        }
        return times;
    }

    ContentFolder folder;
};

TEST_F(SnowmanAreaTest, ABatchOfThreeEveryTwoSecondsAppearsAtZeroTwoAndFour) {
    SnowmanArea& area = Area(3, 2, {1000, 1000}, 10);
    Frames(1);  // the area starts in its first frame
    const double started = world.time().time() - kFrame;
    std::vector<double> times = SpawnTimes(7);
    // This entry only shifts the list, so snowman i is at times[i + 1]: {started, 0, about 2,
    // about 4}.
    times.insert(times.begin(), started);
    ASSERT_EQ(Snowmen().size(), 3u);
    ASSERT_EQ(times.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(times[static_cast<std::size_t>(i) + 1] - started, 2.0 * i, 1.5 * kFrame) << "snowman " << i;
    }
    EXPECT_EQ(area.SnowmanCount(), 3);
}

TEST_F(SnowmanAreaTest, TheLimitLetsThePopulationReachOneMore) {
    struct Case {
        int alive;
        int after;
    };
    for (const Case c : {Case{4, 5}, Case{5, 6}, Case{6, 6}}) {
        SnowmanArea& area = Area(0, 1, {0.5f, 0.5f}, 5);
        Frames(1);
        area.snowmanCount = c.alive;
        // The timer runs out in the next step, and the following wait of 0.5 seconds cannot end
        // within the two frames, so a case gains one snowman at most.
        area.spawnTime = 0.01f;
        Frames(2);
        EXPECT_EQ(area.SnowmanCount(), c.after) << c.alive << " alive";
        world.DestroySceneObjects();
        Frames(1);
    }
}

TEST_F(SnowmanAreaTest, LosingTheOnlySnowmanMidBatchStartsASecondBatchBesideTheFirst) {
    SnowmanArea& area = Area(3, 2, {1000, 1000}, 10);
    Frames(1);
    ASSERT_EQ(Snowmen().size(), 1u);
    world.Destroy(*Snowmen()[0]);
    Frames(1);
    // The new batch spawned its first at once; the first batch goes on at 2 and 4 seconds.
    EXPECT_EQ(area.SnowmanCount(), 1);
    // Both batches add one at about 2 and at about 4 seconds: 1, 3, 5. Six are made in all and one
    // was destroyed, so the count stays at 5.
    Seconds(2.1f);
    EXPECT_EQ(area.SnowmanCount(), 3);
    Seconds(2.1f);
    EXPECT_EQ(area.SnowmanCount(), 5);
    Seconds(3);
    EXPECT_EQ(area.SnowmanCount(), 5);
}

TEST_F(SnowmanAreaTest, LeavingTheSceneStartsNoBatch) {
    Area(3, 0.01f, {1000, 1000}, 10);
    Seconds(0.5f);
    ASSERT_EQ(Snowmen().size(), 3u);
    world.DestroySceneObjects();
    Frames(1);
    EXPECT_TRUE(Snowmen().empty());
    EXPECT_FALSE(SnowmanArea::instance);
    EXPECT_EQ(world.roots().size(), 0u);
}

TEST_F(SnowmanAreaTest, WithoutANavigationMeshSnowmenStandOnTheGroundPlaneInsideTheRadius) {
    Area(5, 0.01f, {1000, 1000}, 10, 4);
    Seconds(0.5f);
    ASSERT_EQ(Snowmen().size(), 5u);
    for (platform::SceneObject* s : Snowmen()) {
        const platform::Vec3 p = s->transform().position();
        EXPECT_EQ(p.y, 0);
        // The area object stands at x = 100, so adding its position would put every snowman at
        // least 96 from the origin.
        EXPECT_LE(glm::length(p), 4.0f + 1e-4f);
    }
}

TEST_F(SnowmanAreaTest, OnTheNavigationMeshSnowmenWalkToNewPointsInTime) {
    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.transform().position({0, -0.5f, 0});
    ground.Add<platform::BoxCollider>().size({40, 1, 40});
    ground.Add<platform::NavMeshSource>();
    Area(1, 1, {1000, 1000}, 10, 15);
    Frames(2);  // the snowman starts in the frame after it was made
    ASSERT_EQ(Snowmen().size(), 1u);
    Snowman& s = *Snowmen()[0]->Get<Snowman>();
    ASSERT_TRUE(s.agent);
    const platform::Vec3 first = s.agent->destination();
    Seconds(0.5f);
    EXPECT_EQ(s.agent->destination(), first);
    EXPECT_GT(glm::length(s.agent->velocity()), 0.1f);
    // 1.1 seconds have now passed since the snowman started: the 1 second wait ended, began again
    // and has about 0.9 left.
    Seconds(0.6f);
    EXPECT_NE(s.agent->destination(), first);  // a new point after one second
    EXPECT_NEAR(s.switchPosTime, 0.9f, 0.05f);
    EXPECT_LE(glm::length(platform::Vec2(s.agent->destination().x, s.agent->destination().z)), 15.5f);
}

}  // namespace
}  // namespace gyre::testing
