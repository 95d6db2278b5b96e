// A figure's compound keeps its children's boxes itself: they must be the very boxes Bullet works
// out, bit for bit, as children are placed, taken out and added in any order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace gyre::testing {
namespace {

using platform::physics_detail::FigureShape;

bool Same(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; }

TEST(FigureShapeTest, ItsBoundsAreBulletsOwnWhateverItsChildrenAreAndWhereverTheyArePlaced) {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.17f, 0.1f, 0.1f)));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.05f, 0.4f, 0.06f)));
    shapes.back()->setMargin(0.01f);
    shapes.push_back(std::make_unique<btCapsuleShape>(0.08f, 0.5f));   // along y
    shapes.push_back(std::make_unique<btCapsuleShapeX>(0.1f, 0.3f));
    shapes.push_back(std::make_unique<btCapsuleShapeZ>(0.06f, 0.7f));
    shapes.push_back(std::make_unique<btSphereShape>(0.15f));           // asked of its shape
    shapes.push_back(std::make_unique<btCylinderShape>(btVector3(0.1f, 0.2f, 0.1f)));

    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-40, 40), turn(-1, 1);
    const auto somewhere = [&] {
        btQuaternion q(turn(random), turn(random), turn(random), turn(random));
        q.normalize();
        return btTransform(q, btVector3(along(random), along(random), along(random)));
    };

    FigureShape figure;
    btCompoundShape plain(false);
    const auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(figure.getNumChildShapes(), plain.getNumChildShapes());
        for (int i = 0; i < figure.getNumChildShapes(); ++i) {
            ASSERT_EQ(figure.getChildShape(i), plain.getChildShape(i));
        }
        figure.recalculateLocalAabb();
        plain.recalculateLocalAabb();
        const btTransform where = somewhere();
        btVector3 lowA, highA, lowB, highB;
        figure.getAabb(where, lowA, highA);
        plain.getAabb(where, lowB, highB);
        EXPECT_TRUE(Same(lowA, lowB) && Same(highA, highB));
        // Pairs with the figure rebuild their child tests when Bullet's own compound would.
        EXPECT_EQ(figure.getUpdateRevision(), plain.getUpdateRevision());
    };

    for (const auto& shape : shapes) {
        const btTransform pose = somewhere();
        figure.Add(pose, shape.get());
        plain.addChildShape(pose, shape.get());
    }
    expectSame("as made");
    for (int round = 0; round < 200; ++round) {
        // Some children move, the rest stay where they were.
        for (int i = 0; i < figure.getNumChildShapes(); ++i) {
            if (random() % 3 == 0) continue;
            const btTransform pose = somewhere();
            figure.Place(i, pose);
            plain.updateChildTransform(i, pose, false);
        }
        expectSame("placed");
        if (round % 50 == 49) {
            // A child taken out from the middle and put back at the end.
            const int out = static_cast<int>(random() % static_cast<unsigned>(figure.getNumChildShapes()));
            btCollisionShape* shape = figure.getChildShape(out);
            figure.Remove(out);
            plain.removeChildShapeByIndex(out);
            expectSame("taken out");
            const btTransform pose = somewhere();
            figure.Add(pose, shape);
            plain.addChildShape(pose, shape);
        }
    }
}

}  // namespace
}  // namespace gyre::testing
