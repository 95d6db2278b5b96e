#pragma once
// A screen or pop-up that is shown or hidden: a delay, a sound and an event on each side. It
// animates nothing itself; the scene binds its events to the tweens of its elements. Its waits
// run in game time, so a pause holds a pending show or hide.
#include "audio/AudioData.h"
#include "platform/content/Event.h"
#include "platform/content/Record.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace gyre {

class UIPage : public platform::Component {
public:
    bool triggerInOnStart = false;
    bool activeWhenIn = false;
    bool disactiveWhenOut = false;
    float delayDisactive = 1.0f;
    float delayIn = 0;
    float delayOut = 0;
    platform::RecordRef<AudioData> audioIn;
    platform::RecordRef<AudioData> audioOut;
    platform::Event onIn;
    platform::Event onOut;
    bool state = false;

    // Cancels a pending show, hide or deactivation, then shows after `delayIn`.
    void In();
    // Cancels a pending show, hide or deactivation, then hides after `delayOut`.
    void Out();
    bool State() const { return state; }
    // Takes the value at once, then shows or hides.
    void State(bool shown);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    platform::Routine In_Internal();
    platform::Routine Out_Internal();
    platform::Routine Disactive();
};

}  // namespace gyre
