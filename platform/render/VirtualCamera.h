#pragma once
// A place to film from. The active virtual camera of highest priority (the newest activated
// among equals) places the main camera each frame: its position, rotation and field of view.
// It may follow an object at an offset and keep another in view.
#include <cstdint>

#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60;
    Ref<SceneObject> follow;
    Vec3 followOffset{0, 0, 0};  // world units from the followed object
    Ref<SceneObject> lookAt;

    void Reflect(FieldVisitor& v) override;

    // Moves this camera's own object by its follow and look-at targets.
    void UpdatePose();
    std::uint64_t activationStamp() const { return stamp_; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::uint64_t stamp_ = 0;
};

}  // namespace platform
