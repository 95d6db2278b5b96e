/*
 * Keeps the camera in the scene's list while it is active, and converts points between world,
 * viewport and screen. Screen conversions chain through the viewport ones, and both depend on
 * pixelRect(), so results follow the current Screen size. Going into the view uses the matrices;
 * coming back out uses the field of view and rotation directly, with no matrix inverse.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Matrix.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<Camera>("Camera");

}  // namespace

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
    v.Field("clearFlags", clearFlags);
    v.Field("rect", rect);
    v.Field("depth", depth);
}

Camera* Camera::main(World& world) {
    Camera* best = nullptr;
    for (Camera* camera : world.Service<RenderScene>().cameras) {
        // Strictly less, so among equal depths the first in the list wins.
        if (!best || camera->depth < best->depth) best = camera;
    }
    return best;
}

void Camera::OnActivate() { RenderScene::Add(world().Service<RenderScene>().cameras, this); }
void Camera::OnDeactivate() { RenderScene::Remove(world().Service<RenderScene>().cameras, this); }

Vec4 Camera::pixelRect() const {
    const Vec2 screen = Screen::size();
    // {0.5, 0, 0.5, 1} on a 1920 by 1080 screen gives {960, 0, 960, 1080}.
    return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // A rectangle without height has no ratio; 1 stands in for the division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Scale is held at 1 so that a scaled object does not stretch the view.
    return InverseTRS(transform().position(), transform().rotation(), Vec3{1, 1, 1});
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_ZO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = projectionMatrix() * worldToCameraMatrix() * Vec4(world, 1.0f);
    // Negative behind the camera. clip.w is negative there too, which mirrors x and y, so look at
    // z before using them.
    const float depthAlong = glm::dot(world - transform().position(), transform().forward());
    // On the camera's own plane there is no projection; keep the numbers finite.
    const float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depthAlong};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Vec4 r = pixelRect();
    // With a full rectangle 1080 high, viewport y 0.25 becomes 1080 - 270 = 810.
    return {r.x + viewport.x * r.z, static_cast<float>(Screen::height()) - (r.y + viewport.y * r.w), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Vec4 r = pixelRect();
    const float fromBottom = static_cast<float>(Screen::height()) - screen.y;
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (fromBottom - r.y) / r.w : 0.0f, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // local lies one unit ahead along the forward axis; at 60 degrees the top edge is at y = tan
    // 30 = 0.577. Scaling it by viewport.z reverses WorldToViewportPoint().
    const Vec3 local{(viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight, 1.0f};
    return transform().position() + transform().rotation() * (local * viewport.z);
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const Vec3 local{(viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight, 1.0f};
    // local.z is 1, so scaling by nearClipPlane lands on the near plane itself, not on a sphere
    // around the eye.
    return Ray{transform().position() + transform().rotation() * (local * nearClipPlane),
               glm::normalize(transform().rotation() * local)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 viewport = ScreenToViewportPoint(Vec3(screen, 0));
    return ViewportPointToRay({viewport.x, viewport.y});
}

}  // namespace platform
