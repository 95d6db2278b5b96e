/*
 * Drives scene switches frame by frame: a request starts a load, frames are run until it is read
 * and then switched, and the world, the active scene and the history are checked for the result.
 * The old scene has to stay in the world until the switch, and a failed load must leave it there.
 * The tests share one fixture that writes the scenes to load.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ContentFolder.h"
#include "Probe.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/content/SceneManager.h"

namespace gyre::testing {
namespace {

using platform::SceneManager;

class SceneManagerTest : public TestWorld {
protected:
    SceneManagerTest() {
        content.Write("templates/PF Crate.json", R"({"name": "Crate", "components": [{"type": "Target"}],
                                                     "children": [{"name": "Lid"}]})");
        std::string many = R"({"name": "SC Big", "children": [)";
        for (int i = 0; i < 50; ++i) {
            // The comma goes before each entry but the first, so the list stays valid JSON for the
            // names Crate 0 to Crate 49.
            many += std::string(i ? "," : "") + R"({"template": "PF Crate", "name": "Crate )" + std::to_string(i) + "\"}";
        }
        content.Write("scenes/SC Big.json", many + "]}");
        content.Write("scenes/SC Small.json", R"({"name": "SC Small", "children": [{"name": "Lonely"}]})");
        // PF Missing is never written, so loading this scene fails at its include.
        content.Write("scenes/SC Broken.json", R"({"name": "SC Broken", "children": [{"template": "PF Missing"}]})");
    }

    ContentFolder content;
    SceneManager scenes{world};
};

TEST_F(SceneManagerTest, BackgroundLoadRisesToOneAndThenTheSceneIsThere) {
    ASSERT_FALSE(scenes.LoadSceneNow("SC Small"));
    auto load = scenes.LoadSceneAsync("SC Big");
    std::vector<float> seen;
    // The cap of 2,000 frames turns a load that never ends into a failed assertion below instead
    // of a hang.
    for (int frame = 0; frame < 2000 && !load->isDone(); ++frame) {
        seen.push_back(load->progress());
        EXPECT_NE(world.FindRoot("Lonely"), nullptr) << "the old scene runs until the switch";
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker reads meanwhile
    }
    ASSERT_TRUE(load->isDone());
    seen.push_back(load->progress());
    EXPECT_FALSE(load->error());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never falls";
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(world.FindRoot("Lonely"), nullptr);
    // The last of the fifty crates, and its Lid, which comes from the template.
    EXPECT_NE(world.FindPath("/Crate 49/Lid"), nullptr);
    EXPECT_EQ(scenes.activeScene(), "SC Big");
    EXPECT_EQ(scenes.history(), (std::vector<std::string>{"SC Small", "SC Big"}));
}

TEST_F(SceneManagerTest, AHeldLoadWaitsReadUntilItIsLetThrough) {
    ASSERT_FALSE(scenes.LoadSceneNow("SC Small"));
    auto load = scenes.LoadSceneAsync("SC Big");
    load->allowSceneActivation(false);
    for (int frame = 0; frame < 2000 && !load->isRead(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isRead());
    // Extra frames after the read show that being read is not enough to switch while activation is
    // held.
    Frames(5);
    EXPECT_FALSE(load->isDone());
    EXPECT_LT(load->progress(), 1.0f);
    EXPECT_NE(world.FindRoot("Lonely"), nullptr) << "held: the running scene stays";
    load->allowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes.activeScene(), "SC Big");
}

TEST_F(SceneManagerTest, AFixedStepWorldSwitchesTwoFramesAfterTheRequestHoweverTheWorkerRuns) {
    ASSERT_FALSE(scenes.LoadSceneNow("SC Small"));
    // The first round goes from SC Small to SC Big and the second back again, so each load asks
    // for a scene other than the running one.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "let through");
        auto load = scenes.LoadSceneAsync(held ? "SC Small" : "SC Big");
        if (held) load->allowSceneActivation(false);
        Frames(1);
        EXPECT_TRUE(load->isRead()) << "the frame that asked waits for the read at its end";
        EXPECT_FALSE(load->isDone()) << "and switches a frame later";
        Frames(1);
        // Two frames after the request the free load has switched, and the held one has not.
        EXPECT_EQ(load->isDone(), !held);
        if (held) {
            load->allowSceneActivation(true);
            Frames(1);
            EXPECT_TRUE(load->isDone());
        }
    }
    EXPECT_EQ(scenes.history(), (std::vector<std::string>{"SC Small", "SC Big", "SC Small"}));
}

TEST_F(SceneManagerTest, KeptObjectsSurviveASwitchAndTheRestGo) {
    ASSERT_FALSE(scenes.LoadSceneNow("SC Big"));
    auto kept = platform::Assets::InstantiateKept(world, "PF Crate");
    ASSERT_TRUE(kept.ok());
    // A Ref turns false once its object is destroyed, so these two tell what outlived the switch;
    // a plain pointer couldn't.
    platform::Ref<platform::SceneObject> keptRef = *kept.value();
    platform::Ref<platform::SceneObject> sceneCrate = *world.FindRoot("Crate 0");
    scenes.LoadScene("SC Small");
    EXPECT_TRUE(sceneCrate) << "a switch at once still waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(sceneCrate);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(world.FindRoot("Lonely"), nullptr);
}

TEST_F(SceneManagerTest, ASceneThatFailsLeavesTheRunningOneInPlace) {
    ASSERT_FALSE(scenes.LoadSceneNow("SC Small"));
    auto load = scenes.LoadSceneAsync("SC Broken");
    for (int frame = 0; frame < 2000 && !load->isDone(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    // Done covers failure as well: isDone() turns true and error() holds the reason.
    ASSERT_TRUE(load->error());
    EXPECT_EQ(load->error()->Message(), R"(scenes/SC Broken.json: /children/0/template: missing template "PF Missing")");
    EXPECT_NE(world.FindRoot("Lonely"), nullptr);
    EXPECT_EQ(scenes.activeScene(), "SC Small");
}

}  // namespace
}  // namespace gyre::testing
