/*
 * Builds meshes from content data and derives bounds and triangle areas from their lists. The
 * derived values are cached per version: Changed() moves the version on, and the next query
 * measures again. An edit without Changed() therefore leaves old bounds and areas in use.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/time/EffectRandom.h"

namespace platform {

std::shared_ptr<Mesh> Mesh::FromData(const MeshData& data) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = data.vertices;
    mesh->colors = data.colors;
    mesh->uvs = data.uvs;
    mesh->indices = data.indices;
    return mesh;
}

void Mesh::SetColors(const std::vector<Color>& values) {
    colors = values;
    Changed();
}

void Mesh::Changed() { ++version_; }

// The version starts at 1 and measuredVersion_ at 0, so the first query always measures. A mesh
// without vertices gets zero bounds.
void Mesh::Measure() const {
    if (measuredVersion_ == version_) return;
    measuredVersion_ = version_;
    min_ = max_ = vertices.empty() ? Vec3{0, 0, 0} : vertices.front();
    for (const Vec3& v : vertices) {
        min_ = glm::min(min_, v);
        max_ = glm::max(max_, v);
    }
    areaSums_.resize(indices.size() / 3);
    float sum = 0;
    for (std::size_t t = 0; t < areaSums_.size(); ++t) {
        const Vec3 a = vertices[indices[t * 3]], b = vertices[indices[t * 3 + 1]], c = vertices[indices[t * 3 + 2]];
        sum += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        // Each entry holds the total area up to and including its triangle: areas 1 and 3 give 1
        // and 4.
        areaSums_[t] = sum;
    }
}

Vec3 Mesh::boundsMin() const {
    Measure();
    return min_;
}

Vec3 Mesh::boundsMax() const {
    Measure();
    return max_;
}

bool Mesh::RandomSurfacePoint(EffectRandom& random, Vec3& point, Vec3& normal) const {
    Measure();
    if (areaSums_.empty() || areaSums_.back() <= 0) return false;
    const float pick = random.Value() * areaSums_.back();
    // Finds the first triangle whose running sum reaches the pick, so larger ones are hit more
    // often. With sums 1 and 4, a pick of 2.5 lands in the second, which takes three quarters of
    // the range.
    const auto it = std::lower_bound(areaSums_.begin(), areaSums_.end(), pick);
    const std::size_t t = std::min<std::size_t>(static_cast<std::size_t>(it - areaSums_.begin()), areaSums_.size() - 1);
    const Vec3 a = vertices[indices[t * 3]], b = vertices[indices[t * 3 + 1]], c = vertices[indices[t * 3 + 2]];
    // Folding the unit square onto the triangle keeps the spread even.
    float u = random.Value(), v = random.Value();
    // For example, u 0.8 and v 0.6 lie outside the triangle and become 0.2 and 0.4.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    point = a + (b - a) * u + (c - a) * v;
    const Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    normal = length > 0 ? n / length : Vec3{0, 1, 0};
    return true;
}

}  // namespace platform
