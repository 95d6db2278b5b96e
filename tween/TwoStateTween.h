#pragma once
// The contract every two-state tween shares: a value for "in" and one for "out", and a state
// that animates the member's target from wherever it is towards the value of the new state.
// Members give the value type, how a value reaches the target, and their own completion steps
// and activation rule where they differ; everything else lives here once.
#include <functional>

#include "platform/content/Event.h"
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "tween/EaseNames.h"
#include "tween/ValueBinding.h"

namespace gyre {

// When a member takes its start state: at its start step, at its start step unless `State` was
// written before it (members with `ignoreStartState`), or already when it is created.
enum class TweenStartUp { AtStart, AtStartUnlessWritten, AtCreation };

template <class V>
class TwoStateTween : public platform::Component {
public:
    V valueIn{};
    V valueOut{};
    float timeIn = 1;
    float timeOut = 1;
    platform::Ease easeIn = platform::Ease::OutCubic;
    platform::Ease easeOut = platform::Ease::OutCubic;
    float delayIn = 0;
    float delayOut = 0;
    bool startState = false;
    bool activeWhenIn = false;
    bool disactiveWhenOut = false;
    bool destroyWhenOut = false;
    bool triggerOutWhenInComplete = false;
    bool ignoreTimeScale = true;
    bool relative = false;
    bool multiplier = false;
    platform::Event onInComplete;
    platform::Event onOutComplete;
    ValueBinding<float> externalTimeIn;
    ValueBinding<float> externalTimeOut;

    bool state = false;
    V curValue{};
    platform::Tween tween;
    bool ignoreStartState = false;

    bool State() const { return state; }
    // Animates from the current value towards the value of `in`; a running animation is killed
    // without completing. Writing the state it already has does nothing.
    void State(bool in) {
        if (startUp_ == TweenStartUp::AtStartUnlessWritten) ignoreStartState = true;
        if (in == state) return;
        ActivateFor(in);
        tween.Kill();
        state = in;
        Animate(in);
    }
    // Always the whole animation: snaps to the other state's value first.
    void In() {
        if (state) return;
        SetValue(valueOut);
        State(true);
    }
    void Out() {
        if (!state) return;
        SetValue(valueIn);
        State(false);
    }
    // At once and without animation; a running animation goes on writing until it ends.
    void ForceSetState(bool in) {
        state = in;
        SetValue(in ? valueIn : valueOut);
    }
    void ForceIn() {
        ForceSetState(false);
        In();
    }
    void ForceOut() {
        ForceSetState(true);
        Out();
    }
    void SetValue(V value) {
        curValue = value;
        Write(value);
    }

    float TimeIn() const { return timeIn; }
    void TimeIn(float seconds) { timeIn = seconds; }
    float TimeOut() const { return timeOut; }
    void TimeOut(float seconds) { timeOut = seconds; }

protected:
    explicit TwoStateTween(TweenStartUp startUp) : startUp_(startUp) {}

    // Puts a value on the member's target.
    virtual void Write(const V& value) = 0;
    // The activation of a change of state; most members activate on every change.
    virtual void ActivateFor(bool /*in*/) {
        if (activeWhenIn) object().SetActive(true);
    }
    virtual void InComplete() {
        state = true;
        onInComplete.Invoke();
    }
    virtual void OutComplete() {
        state = false;
        onOutComplete.Invoke();
        RemoveHost();
    }
    virtual bool RealTime() const { return ignoreTimeScale; }
    virtual float DelayFor(bool in) const { return in ? delayIn : delayOut; }

    // The out-complete removal: deletion at the end of the frame and/or deactivation.
    void RemoveHost() {
        if (destroyWhenOut) world().Destroy(object());
        if (disactiveWhenOut) object().SetActive(false);
    }
    void TakeStartState() {
        state = startState;
        SetValue(startState ? valueIn : valueOut);
    }

    // The fields every animating member lists first, in their declaration order.
    void ReflectValuesAndTimes(platform::FieldVisitor& v) {
        v.Field("valueIn", valueIn);
        v.Field("valueOut", valueOut);
        v.Field("timeIn", timeIn);
        v.Field("timeOut", timeOut);
        v.Field("easeIn", easeIn);
        v.Field("easeOut", easeOut);
        v.Field("delayIn", delayIn);
        v.Field("delayOut", delayOut);
        v.Field("startState", startState);
    }
    // The activation switches of the members whose table rows carry all five.
    void ReflectSwitches(platform::FieldVisitor& v) {
        v.Field("activeWhenIn", activeWhenIn);
        v.Field("disactiveWhenOut", disactiveWhenOut);
        v.Field("destroyWhenOut", destroyWhenOut);
        v.Field("ignoreTimeScale", ignoreTimeScale);
        v.Field("triggerOutWhenInComplete", triggerOutWhenInComplete);
    }
    void ReflectEvents(platform::FieldVisitor& v) {
        v.Field("onInComplete", onInComplete);
        v.Field("onOutComplete", onOutComplete);
    }
    void ReflectExternalTimes(platform::FieldVisitor& v) {
        v.Field("externalTimeIn", externalTimeIn);
        v.Field("externalTimeOut", externalTimeOut);
    }

    // The value a member with `relative` or `multiplier` puts on its target.
    float Applied(float value, float origin) const {
        if (relative) return origin + value;
        if (multiplier) return origin * value;
        return value;
    }
    // Per axis for vector members: driven axes get the value (plus the origin when `relative`),
    // the others keep the target's `current` component.
    platform::Vec3 Applied(platform::Vec3 value, platform::Vec3 origin, platform::Vec3 current, const bool (&axes)[3]) const {
        platform::Vec3 out = current;
        for (int i = 0; i < 3; ++i) {
            if (axes[i]) out[i] = relative ? origin[i] + value[i] : value[i];
        }
        return out;
    }

    void Create() override {
        if (startUp_ == TweenStartUp::AtCreation) TakeStartState();
    }
    void Start() override {
        if (startUp_ == TweenStartUp::AtStart || (startUp_ == TweenStartUp::AtStartUnlessWritten && !ignoreStartState)) {
            TakeStartState();
        }
    }
    void OnDestroy() override { tween.Kill(); }

private:
    float DurationFor(bool in) const {
        const ValueBinding<float>& external = in ? externalTimeIn : externalTimeOut;
        if (external.present()) {
            if (const auto seconds = external.Get()) return *seconds;
        }
        return in ? timeIn : timeOut;
    }

    void Animate(bool in) {
        tween = platform::Tweens::To(std::function<V()>([this] { return curValue; }),
                                     std::function<void(V)>([this](V value) { SetValue(value); }),
                                     in ? valueIn : valueOut, DurationFor(in));
        tween.SetEase(in ? easeIn : easeOut).SetDelay(DelayFor(in)).SetUpdate(RealTime()).SetTarget(*this);
        tween.OnComplete([this, in] {
            tween = {};
            if (in) InComplete();
            else OutComplete();
        });
    }

    TweenStartUp startUp_;
};

}  // namespace gyre
