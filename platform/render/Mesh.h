#pragma once
// Triangles the renderer draws: positions, vertex colours (alpha included), texture
// coordinates and indices. Change the lists, then call Changed() so the copy on the GPU follows.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/MeshData.h"
#include "platform/math/Math.h"

namespace platform {

class EffectRandom;

class Mesh {
public:
    Mesh() : id_(NextId()) {}
    Mesh(const Mesh& other)
        : vertices(other.vertices), colors(other.colors), uvs(other.uvs), indices(other.indices), id_(NextId()) {}
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vec3> vertices;
    std::vector<Color> colors;  // empty: white
    std::vector<Vec2> uvs;      // empty: 0, 0
    std::vector<std::uint32_t> indices;

    static std::shared_ptr<Mesh> FromData(const MeshData& data);

    // Replaces the vertex colours (one per vertex) and marks the mesh changed.
    void SetColors(const std::vector<Color>& values);
    void Changed();

    // Unique for the life of the process (never reused), and bumped by every change.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

    // A point spread evenly over the surface (by triangle area), in mesh space; false when the
    // mesh has no triangles. Kept allocation-free after the first call for a version.
    bool RandomSurfacePoint(EffectRandom& random, Vec3& point, Vec3& normal) const;

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    void Measure() const;

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t measuredVersion_ = 0;
    mutable Vec3 min_{0, 0, 0}, max_{0, 0, 0};
    mutable std::vector<float> areaSums_;  // running sum of triangle areas
};

}  // namespace platform
