/*
 * Loads a small layer file and checks the collision table built from it: ignored pairs hold in
 * both directions, and faulty entries are logged by their JSON path while the good ones beside
 * them still apply.
 */
#include "platform/content/Layers.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

using platform::Layers;

class LayersTest : public ::testing::Test {
protected:
    // Layers is static and outlives the test, so the project's own content is loaded again to keep
    // this test's table from reaching later ones.
    ~LayersTest() override { Layers::Load(GYRE_SOURCE_DIR "/content"); }
    ContentFolder content;
};

TEST_F(LayersTest, CollisionMatrixComesFromTheIgnoredPairsAndBadPairsAreNamed) {
    content.Write("settings/layers.json", R"({
      "layers": {"Default": 0, "Ignore Raycast": 2, "Enemy": 4, "Bullet Enemy": 7, "Ground": 10},
      "ignoreCollisions": [["Bullet Enemy", "Enemy"], ["Enemy", "Enemy"], ["Enemy", "Nobody"], "Ground"]
    })");
    platform::LogCapture log;
    Layers::Load(content.root());
    const int enemy = Layers::NameToLayer("Enemy");
    const int bullet = Layers::NameToLayer("Bullet Enemy");
    const int ground = Layers::NameToLayer("Ground");
    EXPECT_FALSE(Layers::Collide(bullet, enemy));
    EXPECT_FALSE(Layers::Collide(enemy, bullet));
    EXPECT_FALSE(Layers::Collide(enemy, enemy));
    EXPECT_TRUE(Layers::Collide(bullet, ground));
    EXPECT_TRUE(Layers::Collide(enemy, ground));
    // Only the three named bits are compared, so other layers in the mask don't matter.
    EXPECT_EQ(Layers::CollisionMask(enemy) & Layers::Mask({"Enemy", "Bullet Enemy", "Ground"}),
              Layers::Mask({"Ground"}));
    EXPECT_EQ(Layers::kDefaultRaycastLayers & Layers::Mask({"Ignore Raycast"}), 0u);
    const std::vector<std::string> names{"Enemy", "Ground", "Nobody"};
    // A name with no layer adds no bit.
    EXPECT_EQ(Layers::Mask(names), Layers::Mask({"Enemy", "Ground"}));
    EXPECT_TRUE(log.Contains("settings/layers.json: /ignoreCollisions/2: no layer is named \"Nobody\""));
    EXPECT_TRUE(log.Contains("settings/layers.json: /ignoreCollisions/3: expected a pair of layer names"));
}

}  // namespace
}  // namespace gyre::testing
