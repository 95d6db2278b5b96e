#pragma once
// A line through points, drawn as a flat band of `widthMultiplier` world units that turns to
// face the camera; closed back to its first point when `loop` is set. Points are in world space,
// or in the object's space when `useWorldSpace` is off.
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    bool loop = false;
    bool useWorldSpace = true;
    float widthMultiplier = 1;
    Color color{1, 1, 1, 1};
    bool additive = false;

    void Reflect(FieldVisitor& v) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void positionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // The point in world space, whichever space it is kept in.
    Vec3 WorldPoint(std::size_t index) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
