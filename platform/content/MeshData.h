#pragma once
// Triangle data shared by drawing and collision: content/meshes/<name>.json holds
// {"vertices": [[x, y, z], ...], "indices": [0, 1, 2, ...]} and optionally "normals",
// "colors" ([r, g, b, a] each) and "uvs" ([u, v] each), one per vertex.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/math/Math.h"

namespace platform {

struct MeshData {
    static constexpr const char* kAssetKind = "mesh";

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Parsed once and shared; the error names the file and the JSON path.
    static Loaded<std::shared_ptr<const MeshData>> Load(const std::string& name);
    // Checks the counts and index ranges; the reason when they do not fit.
    std::optional<std::string> Problem() const;
};

}  // namespace platform
