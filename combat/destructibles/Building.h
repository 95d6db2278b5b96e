#pragma once
// A destructible building: its intact mesh turns transparent around impacts while the pieces
// below it break loose. The mesh's vertices are taken in world space once at start, so a
// building must not move afterwards.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Component.h"

namespace gyre {

class Building : public platform::Component {
public:
    float hideRadiusMultiplier = 1.5f;
    float hideRadiusAdder = 2;
    platform::Ref<platform::MeshFilter> meshFilter;
    std::vector<platform::Color> colors;   // one per vertex; alpha is 1 or 0
    std::vector<platform::Vec3> vertices;  // world space, mesh order
    platform::Mat4 localToWorld{1.0f};

    // Hides every vertex closer than hideRadiusMultiplier × radius + hideRadiusAdder to worldPos.
    void Hide(platform::Vec3 worldPos, float radius);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace gyre
