/*
 * Generates the built-in meshes in code and hands out one shared copy of each. Primitive looks up
 * the cache and calls Make on the first request for a shape; Make picks a generator, and the round
 * shapes reduce to a list of rings given to Lathe. The generators add vertices and faces through
 * Builder, whose centre decides which side of a triangle is the outside, so it must be set before
 * the first face is added.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>
#include <mutex>

namespace platform {
namespace {

struct Builder {
    Mesh mesh;
    Vec3 centre{0, 0, 0};

    std::uint32_t Vertex(Vec3 p, Vec2 uv) {
        mesh.vertices.push_back(p);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    // Convex shapes only: the triangle is turned to face away from the centre, so every face winds
    // the same way whatever order the generator walked it in.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = mesh.vertices[a], pb = mesh.vertices[b], pc = mesh.vertices[c];
        const Vec3 n = glm::cross(pb - pa, pc - pa);
        // The cross product is twice the triangle's area long, so this drops faces whose points
        // coincide. Their vertices stay in the mesh, unused by that face.
        if (glm::dot(n, n) < 1e-12f) return;  // a pole's sliver
        if (glm::dot(n, (pa + pb + pc) / 3.0f - centre) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Splits along the a-c diagonal, so the corners must come in order around the edge, in either
    // direction.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

Mesh Box() {
    Builder b;
    const std::array<Vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const Vec3 n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product would be zero:
        // top and bottom use x, the sides use y.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        // Corners are not shared between faces, which gives 24 vertices and lets each face span
        // the whole texture.
        const auto p0 = b.Vertex(c - u * 0.5f - v * 0.5f, {0, 0});
        const auto p1 = b.Vertex(c + u * 0.5f - v * 0.5f, {1, 0});
        const auto p2 = b.Vertex(c + u * 0.5f + v * 0.5f, {1, 1});
        const auto p3 = b.Vertex(c - u * 0.5f + v * 0.5f, {0, 1});
        b.Quad(p0, p1, p2, p3);
    }
    // A member of a local is not moved implicitly on return; without the move the vertex lists
    // would be copied.
    return std::move(b.mesh);
}

// Rings around y from bottom to top: each ring is (height, radius); radius 0 is a pole.
Mesh Lathe(const std::vector<std::pair<float, float>>& rings, int sides, Vec3 centre, bool capEnds) {
    Builder b;
    b.centre = centre;
    std::vector<std::uint32_t> first;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        first.push_back(static_cast<std::uint32_t>(b.mesh.vertices.size()));
        // One vertex more than there are sides: the last repeats the first position with u = 1
        // instead of 0, so the texture does not run backwards across the seam. At least two rings
        // are needed, as v divides by their number less one.
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const auto [y, radius] = rings[r];
            b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius},
                     {static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < sides; ++s) {
            const std::uint32_t i = first[r] + static_cast<std::uint32_t>(s), j = first[r + 1] + static_cast<std::uint32_t>(s);
            // Next to a pole two of the four corners coincide, so Triangle drops one half and a
            // single triangle per side remains.
            b.Quad(i, i + 1, j + 1, j);
        }
    }
    if (capEnds) {
        for (const std::size_t r : {std::size_t{0}, rings.size() - 1}) {
            // An end that closes in a pole needs no cap. A cone therefore gets only its base, a
            // cylinder both discs.
            if (rings[r].second <= 0) continue;
            const auto hub = b.Vertex({0, rings[r].first, 0}, {0.5f, 0.5f});
            for (int s = 0; s < sides; ++s) b.Triangle(hub, first[r] + static_cast<std::uint32_t>(s), first[r] + static_cast<std::uint32_t>(s) + 1);
        }
    }
    return std::move(b.mesh);
}

// Nine rings from -90 to 90 degrees of latitude; i = 4 is the equator, with height 0 and radius
// 0.5.
Mesh Sphere() {
    std::vector<std::pair<float, float>> rings;
    const int stacks = 8;
    for (int i = 0; i <= stacks; ++i) {
        const float a = kPi * (static_cast<float>(i) / stacks - 0.5f);
        rings.emplace_back(std::sin(a) * 0.5f, std::cos(a) * 0.5f);
    }
    // The cosine of a rounded quarter turn is not exactly 0, so the poles are set by hand to make
    // their vertices coincide.
    rings.front().second = rings.back().second = 0;
    return Lathe(rings, 12, {0, 0, 0}, false);
}

// Two half spheres centred at y = -0.5 and 0.5. Both lists include their equator, and the band
// Lathe puts between those two rings is the straight wall.
Mesh Capsule() {
    std::vector<std::pair<float, float>> rings;
    const int half = 4;
    for (int i = 0; i <= half; ++i) {  // bottom cap, pole first
        const float a = kPi * 0.5f * (static_cast<float>(i) / half - 1);
        rings.emplace_back(-0.5f + std::sin(a) * 0.5f, std::cos(a) * 0.5f);
    }
    for (int i = 0; i <= half; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / half;
        rings.emplace_back(0.5f + std::sin(a) * 0.5f, std::cos(a) * 0.5f);
    }
    rings.front().second = rings.back().second = 0;
    return Lathe(rings, 12, {0, 0, 0}, false);
}

Mesh Plane() {
    Builder b;
    // A flat shape has no inside, so a point below it stands in for one and the face turns
    // upwards. A centre within the plane would leave the winding to the corner order.
    b.centre = {0, -1, 0};
    const auto p0 = b.Vertex({-5, 0, -5}, {0, 0});
    const auto p1 = b.Vertex({5, 0, -5}, {1, 0});
    const auto p2 = b.Vertex({5, 0, 5}, {1, 1});
    const auto p3 = b.Vertex({-5, 0, 5}, {0, 1});
    b.Quad(p0, p1, p2, p3);
    return std::move(b.mesh);
}

Mesh Quad() {
    Builder b;
    // Behind the face, so that it turns towards -z.
    b.centre = {0, 0, 1};
    const auto p0 = b.Vertex({-0.5f, -0.5f, 0}, {0, 0});
    const auto p1 = b.Vertex({0.5f, -0.5f, 0}, {1, 0});
    const auto p2 = b.Vertex({0.5f, 0.5f, 0}, {1, 1});
    const auto p3 = b.Vertex({-0.5f, 0.5f, 0}, {0, 1});
    b.Quad(p0, p1, p2, p3);
    return std::move(b.mesh);
}

Mesh Make(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Cylinder: return Lathe({{-1.0f, 0.5f}, {1.0f, 0.5f}}, 12, {0, 0, 0}, true);
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Cone: return Lathe({{-0.5f, 0.5f}, {0.5f, 0.0f}}, 12, {0, -0.2f, 0}, true);
        case PrimitiveType::Quad: return Quad();
        case PrimitiveType::None: break;
    }
    return {};
}

}  // namespace

// The lock is held while a mesh is built, so threads asking for the same shape at once get the
// same mesh. The cache keeps its own reference, so a mesh outlives its users.
std::shared_ptr<const Mesh> Primitive(PrimitiveType type) {
    if (type == PrimitiveType::None) return nullptr;
    static std::mutex mutex;
    // Indexed by the enum's value: a new shape after Quad (7) needs a larger array.
    static std::array<std::shared_ptr<const Mesh>, 8> made;
    std::lock_guard lock(mutex);
    auto& slot = made[static_cast<std::size_t>(type)];
    if (!slot) slot = std::make_shared<const Mesh>(Make(type));
    return slot;
}

}  // namespace platform
