#pragma once
// Autoplay at the gates before play: while the user-agreement dialog or a real-name page is up,
// it answers them as a player would, with clicks on the real controls and typed text only — it
// accepts the agreement, enters a made-up identity (an adult's, or a minor's with
// `--set autoplay.minor=true`), confirms notices and obeys the exit notice. The caller lets go
// of last frame's press (AutoplayPointer::Run) before calling Run each frame.
#include "app/AutoplayPointer.h"
#include "platform/math/Math.h"
#include "platform/scene/World.h"

namespace platform::ui {
class RectTransform;
}

namespace gyre {

class AutoplayGate {
public:
    // True when a gate is showing, whatever was done about it this frame.
    bool Run(platform::World& world, AutoplayPointer& pointer);
    bool minor = false;

private:
    enum class Step { ClickName, TypeName, ClickId, TypeId, Submit };
    bool RealName(platform::World& world, AutoplayPointer& pointer);
    // Clicks `control` once it has stood still for a frame: a finger waits for a notice to pop up.
    bool Press(platform::World& world, AutoplayPointer& pointer, const platform::ui::RectTransform* control);
    bool Press(platform::World& world, AutoplayPointer& pointer, const platform::SceneObject& root,
               std::string_view path);

    Step step_ = Step::ClickName;
    const platform::ui::RectTransform* watched_ = nullptr;
    platform::Vec2 watchedAt_{-1, -1};
    platform::Vec2 watchedSize_{0, 0};
};

}  // namespace gyre
