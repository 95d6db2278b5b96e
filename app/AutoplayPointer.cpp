/*
 * Spreads a click over two frames: Click pushes a move and a press and marks the pointer busy, and
 * the next Run pushes the release at the same stored point. Until that Run, further clicks are
 * refused.
 */
#include "app/AutoplayPointer.h"

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

namespace gyre {
namespace {

platform::Vec2 Centre(const platform::ui::RectTransform& control) {
    return control.LocalToScreen(control.rect().center());
}

}  // namespace

void AutoplayPointer::Run() {
    if (!pressed_) return;
    platform::Input::Current().Push(platform::InputEvent::PointerUp(at_));
    pressed_ = false;
}

bool AutoplayPointer::CanClick(platform::World& world, const platform::ui::RectTransform& control) {
    if (!control.object().activeInHierarchy()) return false;
    const auto* events = world.FindService<platform::ui::UiEvents>();
    if (!events) return false;
    const platform::ui::RectTransform* hit = events->Raycast(Centre(control));
    // The hit may be a child, such as a label on a button, so descendants count too. An element
    // covering the control from outside it makes this false.
    return hit && (hit == &control || hit->transform().IsChildOf(control.transform()));
}

bool AutoplayPointer::Click(platform::World& world, const platform::ui::RectTransform& control) {
    if (pressed_ || !CanClick(world, control)) return false;
    at_ = Centre(control);
    platform::Input::Current().Push(platform::InputEvent::PointerMove(at_));
    platform::Input::Current().Push(platform::InputEvent::PointerDown(at_));
    pressed_ = true;
    return true;
}

}  // namespace gyre
