#pragma once
// The built-in low-poly shapes, sized as content expects: a unit box, a sphere of diameter 1,
// cylinder and capsule 2 high with radius 0.5, a 10 x 10 ground plane facing up, a cone 1 high
// (base at -0.5) with radius 0.5, and a unit quad facing -z (towards a camera looking along +z).
#include <memory>

#include "platform/content/FieldVisitor.h"
#include "platform/render/Mesh.h"

namespace platform {

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array<EnumEntry, 8> entries{{{"None", 0},
                                                       {"Box", 1},
                                                       {"Sphere", 2},
                                                       {"Cylinder", 3},
                                                       {"Capsule", 4},
                                                       {"Plane", 5},
                                                       {"Cone", 6},
                                                       {"Quad", 7}}};
};

// One shared mesh per shape (nullptr for None); triangles wind clockwise seen from outside.
std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

}  // namespace platform
