/*
 * Poses a virtual camera's own object from its follow and look-at targets, and enters it in the
 * world's RenderScene while active. VirtualCameraBrain picks among the listed cameras and calls
 * UpdatePose on the chosen one.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/render/RenderScene.h"
#include "platform/render/VirtualCameraBrain.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<VirtualCamera>("VirtualCamera");

}  // namespace

void VirtualCamera::Reflect(FieldVisitor& v) {
    v.Field("priority", priority);
    v.Field("fieldOfView", fieldOfView);
    v.Field("follow", follow);
    v.Field("followOffset", followOffset);
    v.Field("lookAt", lookAt);
}

void VirtualCamera::UpdatePose() {
    // Following comes first, since the look direction below starts from the new position.
    if (const SceneObject* target = follow.get()) transform().position(target->transform().position() + followOffset);
    if (const SceneObject* target = lookAt.get()) {
        const Vec3 towards = target->transform().position() - transform().position();
        // Closer than about 1e-5 units there is no usable direction, so the old rotation stays.
        if (glm::dot(towards, towards) > 1e-10f) transform().rotation(LookRotation(towards, kWorldUp));
    }
}

void VirtualCamera::OnActivate() {
    RenderScene& scene = world().Service<RenderScene>();
    // Taken at each activation, so a camera switched off and on again competes as the newest.
    stamp_ = scene.NextStamp();
    RenderScene::Add(scene.virtualCameras, this);
    world().Service<VirtualCameraBrain>();  // someone has to place the camera
}

void VirtualCamera::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().virtualCameras, this); }

}  // namespace platform
