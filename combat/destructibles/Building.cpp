/*
 * Hides parts of a mesh by writing vertex alpha. Start stores world positions and sets opaque
 * white; each later hide compares those positions with the impact point and uploads the colours.
 * Alpha is never raised again here, so holes add up.
 */
#include "combat/destructibles/Building.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Building>("Building");
}

void Building::Reflect(platform::FieldVisitor& v) {
    v.Field("hideRadiusMultiplier", hideRadiusMultiplier);
    v.Field("hideRadiusAdder", hideRadiusAdder);
}

void Building::Start() {
    localToWorld = transform().localToWorldMatrix();
    meshFilter = Get<platform::MeshFilter>();
    if (!meshFilter) return;
    // The filter hands out this building's own copy, so other buildings keep their alpha.
    platform::Mesh& mesh = meshFilter->mesh();
    colors.assign(mesh.vertices.size(), platform::Color{1, 1, 1, 1});
    mesh.SetColors(colors);
    vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        vertices[i] = platform::Vec3(localToWorld * platform::Vec4(mesh.vertices[i], 1.0f));
    }
}

void Building::Hide(platform::Vec3 worldPos, float radius) {
    if (!meshFilter) return;
    // With the defaults 1.5 and 2, a radius of 4 gives r = 8 and r2 = 64. Comparing squares saves
    // a root per vertex, and a vertex exactly 8 away stays visible.
    const float r = hideRadiusMultiplier * radius + hideRadiusAdder;
    const float r2 = r * r;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const platform::Vec3 d = vertices[i] - worldPos;
        if (glm::dot(d, d) < r2) colors[i].a = 0;
    }
    meshFilter->mesh().SetColors(colors);
}

}  // namespace gyre
