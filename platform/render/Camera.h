#pragma once
// A camera: field of view, clipping planes, background, viewport, and the projections between
// world, viewport and screen. The maths needs no renderer, so headless runs aim and project too.
//
// Screen points are pixels with the origin top left and y down, as the pointer and the UI give
// them. Viewport points are 0..1 across the camera's rectangle with the origin bottom left; their
// z is the distance in front of the camera along its forward axis.
#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Skybox draws the sky gradient of the scene's render settings; SolidColor the background colour.
enum class CameraClearFlags { Skybox, SolidColor };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array<EnumEntry, 2> entries{{{"Skybox", 0}, {"SolidColor", 1}}};
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Vec4 rect{0, 0, 1, 1};  // x, y, width, height of the screen, 0..1, origin bottom left
    int depth = 0;          // cameras draw lowest depth first

    void Reflect(FieldVisitor& v) override;

    // The camera the game sees through: the active one of lowest depth, or nullptr.
    static Camera* main(World& world);

    // The camera's rectangle in screen pixels: x, y (bottom left), width, height.
    Vec4 pixelRect() const;
    float aspect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    // From the near plane through the point, into the scene.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
