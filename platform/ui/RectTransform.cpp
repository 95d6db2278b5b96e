/*
 * Turns anchors, pivot, offset and size difference into a rectangle and a pair of matrices between
 * local and canvas space. Place does the work from the parent's results, so a parent has to be
 * placed before its children. The point conversions and hit tests read those stored results, which
 * do not follow a changed field or transform until Place runs again. SetSize is the exception: it
 * refreshes the stored rectangle at once, though not the matrices.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<RectTransform>("RectTransform");

Vec2 Apply(const glm::mat3& m, Vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
}  // namespace

void RectTransform::Reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

void RectTransform::SetSize(Vec2 size) {
    SetSize(0, size.x);
    SetSize(1, size.y);
}

void RectTransform::SetSize(int axis, float size) {
    // Place solved for sizeDelta, with the parent size from the last Place. In a parent 800 wide
    // with anchors 0 and 1, a size of 780 gives 780 - 800 = -20.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize_[axis];
    // Keep the results current until the next layout, so a reader sees the new size at once.
    rect_ = UiRect{-pivot.x * (axis == 0 ? size : rect_.width), -pivot.y * (axis == 1 ? size : rect_.height),
                   axis == 0 ? size : rect_.width, axis == 1 ? size : rect_.height};
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const { return Apply(localToCanvas_, local); }
Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const { return Apply(canvasToLocal_, canvasPoint); }

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    if (!canvas_ || canvas_->scaleFactor() <= 0) return false;
    const float det = glm::determinant(localToCanvas_);
    // The negated comparison also refuses a NaN determinant.
    if (!(std::fabs(det) > 1e-12f)) return false;
    local = CanvasToLocal(canvas_->ScreenToCanvas(screen));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && rect_.Contains(local);
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    return canvas_ ? canvas_->CanvasToScreen(LocalToCanvas(local)) : LocalToCanvas(local);
}

void RectTransform::Place(const UiRect& parentRect, const glm::mat3& parentToCanvas) {
    parentSize_ = parentRect.size();
    const Vec2 aMin = parentRect.min() + anchorMin * parentSize_;
    const Vec2 aMax = parentRect.min() + anchorMax * parentSize_;
    const Vec2 size = aMax - aMin + sizeDelta;
    // The pivot's place in the parent's local space: anchors at 0 and 200 with pivot 0.5 put it at
    // 100, and anchoredPosition is added to that.
    const Vec2 at = aMin + (aMax - aMin) * pivot + anchoredPosition;
    rect_ = UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    const Transform& t = transform();
    const Vec3 scale = t.localScale();
    const Vec3 right = t.localRotation() * Vec3{1, 0, 0};
    const float angle = std::atan2(right.y, right.x);
    const float c = std::cos(angle), s = std::sin(angle);
    // Columns: x axis, y axis, translation.
    const glm::mat3 local{glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                          glm::vec3(at, 1)};
    localToCanvas_ = parentToCanvas * local;
    // A flattened matrix has no usable inverse, so a zero matrix stands in and CanvasToLocal then
    // gives (0, 0) for finite points.
    canvasToLocal_ = std::fabs(glm::determinant(localToCanvas_)) > 1e-12f ? glm::inverse(localToCanvas_) : glm::mat3(0.0f);
}

// With no canvas, screen hit tests fail, and LocalToScreen returns canvas coordinates instead.
void RectTransform::OnDeactivate() { canvas_ = nullptr; }

RectTransform& RequireRect(Component& component) {
    if (RectTransform* rect = component.Get<RectTransform>()) return *rect;
    return component.object().Add<RectTransform>();
}

}  // namespace platform::ui
