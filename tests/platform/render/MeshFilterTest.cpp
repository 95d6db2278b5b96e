/*
 * Checks which mesh a filter hands out: a shared one chosen by its asset name or shape field, or
 * its own copy once mesh() has been called. The tests compare mesh pointers, since equal pointers
 * are what shows sharing.
 */
#include "platform/render/MeshFilter.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

class MeshFilterTest : public gyre::testing::TestWorld {
protected:
    // Creates a new object each time, so two filters of one type have nothing in common but the
    // mesh.
    MeshFilter& Filter(PrimitiveType type) {
        auto& filter = world.CreateObject("Holder").Add<MeshFilter>();
        filter.primitive = type;
        return filter;
    }
};

TEST_F(MeshFilterTest, OwnCopyLeavesOtherUsersAlone) {
    MeshFilter& a = Filter(PrimitiveType::Box);
    MeshFilter& b = Filter(PrimitiveType::Box);
    ASSERT_EQ(a.sharedMesh(), b.sharedMesh());
    Mesh& own = a.mesh();
    // Writes one colour per vertex through the copy; b's colours staying empty below shows that
    // the shared box was not touched.
    own.SetColors(std::vector<Color>(own.vertices.size(), Color{1, 1, 1, 0}));
    EXPECT_NE(a.sharedMesh(), b.sharedMesh());
    EXPECT_EQ(a.sharedMesh(), &own);
    EXPECT_TRUE(b.sharedMesh()->colors.empty());
    EXPECT_EQ(&a.mesh(), &own) << "made once";
    a.primitive = PrimitiveType::Sphere;
    EXPECT_EQ(a.sharedMesh(), &own) << "an own mesh stays whatever the fields say";
}

TEST_F(MeshFilterTest, ChangingTheShapeFieldTakesEffect) {
    MeshFilter& filter = Filter(PrimitiveType::None);
    // Asking before the change matters: the empty result found for None must not be kept once the
    // field says Cone.
    EXPECT_EQ(filter.sharedMesh(), nullptr);
    filter.primitive = PrimitiveType::Cone;
    EXPECT_EQ(filter.sharedMesh(), Primitive(PrimitiveType::Cone).get());
}

TEST_F(MeshFilterTest, ContentMeshesAreSharedAndMissingOnesLogged) {
    gyre::testing::ContentFolder content;
    content.Write("meshes/Tri.json", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1,2],
                                          "colors": [[1,0,0,1],[0,1,0,1],[0,0,1,0]]})");
    MeshFilter& a = Filter(PrimitiveType::None);
    MeshFilter& b = Filter(PrimitiveType::None);
    a.meshAsset.name = "Tri";
    b.meshAsset.name = "Tri";
    ASSERT_NE(a.sharedMesh(), nullptr);
    EXPECT_EQ(a.sharedMesh(), b.sharedMesh()) << "one mesh: one batch, one upload";
    EXPECT_EQ(a.sharedMesh()->colors[2].a, 0);
    // Has to exist before the missing mesh is asked for, because the lookup in sharedMesh() is
    // what writes the line searched for below.
    LogCapture log;
    MeshFilter& missing = Filter(PrimitiveType::Box);
    missing.meshAsset.name = "Nowhere";
    EXPECT_EQ(missing.sharedMesh(), Primitive(PrimitiveType::Box).get()) << "falls back to its shape";
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("meshes/Nowhere.json"), std::string::npos);
}

}  // namespace
}  // namespace platform
