#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ContentFolder.h"
#include "Probe.h"
#include "TestWorld.h"
#include "platform/content/Assets.h"
#include "platform/content/Pool.h"
#include "platform/content/SceneManager.h"

namespace gyre::testing {
namespace {

using platform::Assets;

// A level whose launcher makes missiles that make blasts: templates named only in fields, which a
// level's components make while it runs. Loading the level reads them all, so none is first read
// from disk in the frame that makes it: files rewritten after the load are not what is made.
class PreloadTest : public TestWorld {
protected:
    PreloadTest() {
        content.Write("templates/PF Launcher.json", R"({"name": "Launcher", "components": [{"type": "Probe", "spawn": "template:PF Missile"}]})");
        content.Write("templates/PF Missile.json", R"({"name": "Missile", "components": [{"type": "Probe", "spawn": "template:PF Blast"}]})");
        // A blast that names the missile again: the walk ends all the same.
        content.Write("templates/PF Blast.json", R"({"name": "Blast", "components": [{"type": "Probe", "spawn": "template:PF Missile"}]})");
        content.Write("templates/PF Flare.json", R"({"name": "Flare"})");
        content.Write("templates/PF Unused.json", R"({"name": "Unused"})");
        content.Write("scenes/SC Range.json", R"({"name": "SC Range", "children": [
          {"template": "PF Launcher", "name": "Rack"},
          {"name": "Nest", "components": [{"type": "Probe", "spawn": "template:PF Flare"}]}
        ]})");
    }

    void Load(const char* scene) {
        auto load = scenes.LoadSceneAsync(scene);
        for (int frame = 0; frame < 2000 && !load->isDone(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load->isDone());
        ASSERT_FALSE(load->error()) << load->error()->Message();
    }

    // Every template file rewritten behind the cache's back: one read from now on says so.
    void RewriteFiles() {
        for (const char* name : {"PF Launcher", "PF Missile", "PF Blast", "PF Flare", "PF Unused"}) {
            std::ofstream(content.root() + "/templates/" + name + ".json") << R"({"name": "Read Late"})";
        }
    }

    // What the object's Probe makes, from the pool as the game's spawning does.
    platform::SceneObject* SpawnFrom(const platform::SceneObject& maker) {
        auto made = platform::Pool::Of(world).Spawn(maker.Get<Probe>()->spawn.name, {0, 0, 0}, platform::kIdentityQuat);
        return made ? made.value() : nullptr;
    }

    ContentFolder content;
    platform::SceneManager scenes{world};
};

TEST_F(PreloadTest, ALevelLoadReadsEveryTemplateItsPartsMakeInPlay) {
    Load("SC Range");
    RewriteFiles();
    const platform::SceneObject* rack = world.FindRoot("Rack");
    const platform::SceneObject* nest = world.FindRoot("Nest");
    ASSERT_TRUE(rack && nest);
    platform::SceneObject* missile = SpawnFrom(*rack);
    ASSERT_NE(missile, nullptr) << "named by the launcher";
    EXPECT_EQ(missile->name(), "Missile");
    platform::SceneObject* blast = SpawnFrom(*missile);
    ASSERT_NE(blast, nullptr) << "named by the missile, two steps from the scene";
    EXPECT_EQ(blast->name(), "Blast");
    platform::SceneObject* flare = SpawnFrom(*nest);
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->name(), "Flare") << "named in a field of the scene itself";
    // Only what the level names was read: a template it never names is read when first made.
    auto unused = Assets::Instantiate(world, "PF Unused");
    ASSERT_TRUE(unused.ok());
    EXPECT_EQ(unused.value()->name(), "Read Late");
}

TEST_F(PreloadTest, OneTemplateReadsWhatItNamesBeforeItsFirstUse) {
    ASSERT_FALSE(Assets::PreloadTemplate("PF Launcher"));
    RewriteFiles();
    auto rack = Assets::Instantiate(world, "PF Launcher");
    ASSERT_TRUE(rack.ok());
    EXPECT_EQ(rack.value()->name(), "Launcher");
    platform::SceneObject* missile = SpawnFrom(*rack.value());
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->name(), "Missile");
    platform::SceneObject* blast = SpawnFrom(*missile);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->name(), "Blast");
    auto flare = Assets::Instantiate(world, "PF Flare");
    ASSERT_TRUE(flare.ok());
    EXPECT_EQ(flare.value()->name(), "Read Late") << "not named by the launcher";
    EXPECT_TRUE(Assets::PreloadTemplate("PF Nowhere")) << "a template that is not there is an error";
}

}  // namespace
}  // namespace gyre::testing
