#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/render/RenderScene.h"

namespace platform {
namespace {

class MeshRendererTest : public gyre::testing::TestWorld {
protected:
    std::vector<MeshRenderer*> Drawn() {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* renderer : world.Service<RenderScene>().meshRenderers) out.push_back(renderer);
        return out;
    }
};

// Pooled pieces go off and on by the hundred: what is drawn stays every active renderer once, in
// the order they were switched on, however many times the list has been packed in between.
TEST_F(MeshRendererTest, TheSceneDrawsEveryActiveRendererOnceInTheOrderSwitchedOn) {
    std::vector<SceneObject*> objects;
    std::vector<MeshRenderer*> expected;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = world.CreateObject("Piece");
        expected.push_back(&o.Add<MeshRenderer>());
        objects.push_back(&o);
    }
    EXPECT_EQ(Drawn(), expected);
    for (int round = 0; round < 3; ++round) {
        // Every third off, then half of those back on (to the end), and one off and on twice.
        for (int i = round; i < 300; i += 3) {
            objects[static_cast<std::size_t>(i)]->SetActive(false);
            std::erase(expected, objects[static_cast<std::size_t>(i)]->Get<MeshRenderer>());
        }
        for (int i = round; i < 300; i += 6) {
            objects[static_cast<std::size_t>(i)]->SetActive(true);
            expected.push_back(objects[static_cast<std::size_t>(i)]->Get<MeshRenderer>());
        }
        MeshRenderer& twice = *objects[static_cast<std::size_t>(round)]->Get<MeshRenderer>();
        twice.enabled(false);
        twice.enabled(true);
        twice.enabled(true);
        std::erase(expected, &twice);
        expected.push_back(&twice);
        EXPECT_EQ(Drawn(), expected) << "round " << round;
        EXPECT_EQ(world.Service<RenderScene>().meshRenderers.size(), expected.size());
    }
    // Destroyed ones leave the list too.
    MeshRenderer* gone = objects[1]->Get<MeshRenderer>();
    world.Destroy(*objects[1]);
    world.FlushDestroyed();
    std::erase(expected, gone);
    EXPECT_EQ(Drawn(), expected);
}

}  // namespace
}  // namespace platform
