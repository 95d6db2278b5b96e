#include "screens/UIPage.h"

#include "audio/AudioCenter.h"
#include "platform/content/ComponentRegistry.h"
#include "tween/ValueBinding.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIPage>("UIPage")
                            .Method("In", &UIPage::In)
                            .Method("Out", &UIPage::Out)
                            .Method("State", static_cast<void (UIPage::*)(bool)>(&UIPage::State));
const ValueMethod<UIPage, bool> stateValue("State", &UIPage::State);

void Play(const platform::RecordRef<AudioData>& sound) {
    const AudioData* data = sound.get();
    if (!data) return;
    if (AudioCenter* center = AudioCenter::Instance()) center->Play(data, 1);
}
}  // namespace

void UIPage::Reflect(platform::FieldVisitor& v) {
    v.Field("triggerInOnStart", triggerInOnStart);
    v.Field("activeWhenIn", activeWhenIn);
    v.Field("disactiveWhenOut", disactiveWhenOut);
    v.Field("delayDisactive", delayDisactive);
    v.Field("delayIn", delayIn);
    v.Field("delayOut", delayOut);
    v.Field("audioIn", audioIn);
    v.Field("audioOut", audioOut);
    v.Field("onIn", onIn);
    v.Field("onOut", onOut);
}

void UIPage::Start() {
    if (triggerInOnStart) onIn.Invoke();
}

void UIPage::In() {
    if (activeWhenIn) object().SetActive(true);
    StopAllRoutines();
    StartRoutine(In_Internal());
}

void UIPage::Out() {
    StopAllRoutines();
    StartRoutine(Out_Internal());
}

void UIPage::State(bool shown) {
    state = shown;
    if (shown) In();
    else Out();
}

// Even a zero delay waits for the next frame, so an Out in the same frame still cancels it.
platform::Routine UIPage::In_Internal() {
    co_await platform::WaitSeconds(delayIn);
    state = true;
    Play(audioIn);
    onIn.Invoke();
}

// Fixed order: hidden before the sound, the deactivation on its way before `onOut`, whose
// handlers may show the page again and so cancel it.
platform::Routine UIPage::Out_Internal() {
    co_await platform::WaitSeconds(delayOut);
    state = false;
    Play(audioOut);
    if (disactiveWhenOut) StartRoutine(Disactive());
    onOut.Invoke();
}

platform::Routine UIPage::Disactive() {
    co_await platform::WaitSeconds(delayDisactive);
    object().SetActive(false);
}

}  // namespace gyre
