#pragma once
// The phone's short on-screen messages (toasts) over the game: it takes what platform::Os has
// queued from any thread and shows each for two seconds of real time, one after another, near
// the bottom of the screen. It never takes a tap.
//
//   template "PF Toast": a canvas above every screen; `group` fades, `label` holds the message.
#include <deque>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform::ui {
class CanvasGroup;
class Text;
}  // namespace platform::ui

namespace gyre {

class UIToast : public platform::Component {
public:
    static constexpr float kShowSeconds = 2.0f;  // the phone's short duration
    static constexpr float kFadeSeconds = 0.2f;

    platform::Ref<platform::ui::CanvasGroup> group;
    platform::Ref<platform::ui::Text> label;

    // The message on screen now; empty when none.
    const std::string& Showing() const { return showing_; }

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;

private:
    std::deque<std::string> waiting_;
    std::string showing_;
    float shownFor_ = 0;
};

}  // namespace gyre
