#pragma once
// Draws the advertising network's full-screen page over the game: the video area with its
// countdown while it plays, then the close control (and play-again when offered). It shows what
// the network's page state says and sends the player's taps back to it; it pauses nothing.
//
//   template "PF Ad Page": a canvas above every screen, with the children this component names.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace platform

namespace gyre {

class AdPageScreen : public platform::Component {
public:
    platform::Ref<platform::ui::CanvasGroup> group;  // the whole page; hidden and click-through when no advert
    platform::Ref<platform::ui::Text> countdown;
    platform::Ref<platform::SceneObject> closeControl;
    platform::Ref<platform::SceneObject> skipControl;
    platform::Ref<platform::SceneObject> playAgainControl;
    platform::Ref<platform::ui::Text> title;

    void Close();
    void Skip();
    void PlayAgain();
    void ClickDownloadBar();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    int shownSeconds_ = -1;
    int shownPlay_ = -1;
};

}  // namespace gyre
