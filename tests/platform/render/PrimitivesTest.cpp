/*
 * Checks the geometry of the primitive shapes: their bounds, which way their triangles face, and
 * whether the solid ones have gaps. Both tests walk the index list three entries at a time, so
 * they judge the triangles as drawn and not how the vertices are laid out.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/math/Near.h"

namespace platform {
namespace {

// Every shape's bounds, and every triangle facing out of the shape: culling draws the front.
TEST(PrimitivesTest, ShapesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vec3 min, max;
        // A point behind every triangle of the shape. The flat shapes need one off their surface,
        // as a point within it would make the product below 0: under the plane, and on the +z side
        // of the quad, whose front therefore faces -z.
        Vec3 inside;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, -0.3f, 0}},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, {0, -1, 0}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto mesh = Primitive(c.type);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(Near(mesh->boundsMin(), c.min, 1e-4f)) << static_cast<int>(c.type);
        EXPECT_TRUE(Near(mesh->boundsMax(), c.max, 1e-4f)) << static_cast<int>(c.type);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_FALSE(mesh->indices.empty());
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vec3 a = mesh->vertices[mesh->indices[t]], b = mesh->vertices[mesh->indices[t + 1]],
                       d = mesh->vertices[mesh->indices[t + 2]];
            // The cross product gives the normal that the winding implies, and the dot product
            // compares it with the direction from the inner point to the triangle's centre. A
            // triangle wound the wrong way gives a negative value, and one without area gives 0,
            // so both fail.
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - c.inside), 0)
                << "shape " << static_cast<int>(c.type) << " triangle " << t / 3;
        }
    }
    EXPECT_EQ(Primitive(PrimitiveType::None), nullptr);
    EXPECT_EQ(Primitive(PrimitiveType::Box), Primitive(PrimitiveType::Box)) << "one shared mesh per shape";
}

// A closed shape uses every edge once in each direction.
TEST(PrimitivesTest, SolidShapesAreClosed) {
    for (const PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                     PrimitiveType::Cone}) {
        const auto mesh = Primitive(type);
        // Balance per directed edge: +1 for the way a triangle runs it, -1 for the reverse. Two
        // neighbours run their shared edge in opposite ways and cancel to 0; an edge with a single
        // triangle, or with two wound alike, leaves a remainder.
        std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
        auto key = [&](std::uint32_t i) {
            // Rounding to 1e-4 lets corners that were computed separately, and differ in the last
            // digits, count as the same point.
            const Vec3 v = glm::round(mesh->vertices[i] * 1e4f) / 1e4f;  // welded by position
            return std::tuple<float, float, float>{v.x, v.y, v.z};
        };
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                const auto from = key(mesh->indices[t + e]), to = key(mesh->indices[t + (e + 1) % 3]);
                ++edges[{from, to}];
                --edges[{to, from}];
            }
        }
        for (const auto& [edge, balance] : edges) EXPECT_EQ(balance, 0) << "shape " << static_cast<int>(type) << " has an open edge";
    }
}

}  // namespace
}  // namespace platform
