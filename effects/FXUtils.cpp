/*
 * Runs an effect's life: start, timed switches, curve animation, and the way it leaves, by
 * deletion, return to a pool or return to a former parent. Create records the authored switches
 * and timers, because Update clears and advances the live ones; Reset copies them back for another
 * use. Start and each later activation lead to Begin, which applies the first curve values, and
 * begun_ tells the first run from the rest. Destroy and LeaveBehind start countdowns that Update
 * finishes.
 */
#include "effects/FXUtils.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXUtils>("FXUtils")
                            .Method("Destroy", &FXUtils::Destroy)
                            .Method("PlayOnce", &FXUtils::PlayOnce)
                            .Method("IsPlaying", static_cast<void (FXUtils::*)(bool)>(&FXUtils::IsPlaying));
}

void FXUtils::IsPlaying(bool value) {
    // A repeated call changes nothing, so emitters already running are not disturbed; OnActivate
    // writes the field directly because it must apply the state even when the value is unchanged.
    if (value == isPlaying) return;
    isPlaying = value;
    for (const auto& ref : gameObjects) {
        if (platform::SceneObject* o = ref.get()) o->SetActive(value);
    }
    for (const auto& ref : particleSystems) {
        platform::ParticleSystem* emitter = ref.get();
        if (!emitter) continue;
        emitter->emissionEnabled(value);
        // An emitter that never started (or ran out its cycle) starts when the effect switches on.
        if (value && !emitter->isPlaying()) emitter->Play();
    }
}

void FXUtils::Destroy() {
    IsPlaying(false);
    if (!platform::Pool::InPooled(object())) {
        world().Destroy(object(), autoDestroyDelay);
    } else if (releaseIn_ < 0) {
        // The guard above keeps a second call from extending a countdown already running. Negative
        // delays become 0 because below 0 means not due; 0 is released at the next Update.
        releaseIn_ = std::max(autoDestroyDelay, 0.0f);
    }
}

void FXUtils::LeaveBehind() {
    platform::Transform* parent = transform().parent();
    if (!parent) {
        Destroy();
        return;
    }
    home_ = platform::Ref<platform::SceneObject>(&parent->object());
    // The local pose must be read before the parent is dropped, since afterwards the local values
    // are relative to the world.
    homePosition_ = transform().localPosition();
    homeRotation_ = transform().localRotation();
    homeScale_ = transform().localScale();
    transform().SetParent(nullptr, true);
    IsPlaying(false);
    homeIn_ = std::max(autoDestroyDelay, 0.0f);
}

void FXUtils::Rejoin() {
    if (homeIn_ < 0) return;
    GoHome();
    // Still active (its owner is flying again): no activation call starts it over.
    Reset();
    // Unlike OnActivate this does not restart the emitters: emission is switched back on, and Play
    // is called just for those that are not playing.
    IsPlaying(authored_.isPlaying);
    Begin();
}

void FXUtils::GoHome() {
    homeIn_ = -1;
    platform::SceneObject* home = home_.get();
    if (!home || home->IsDestroying()) {
        world().Destroy(object());
        return;
    }
    // Parent first, then pose: the saved values are relative to this parent and replace whatever
    // the reparenting left.
    transform().SetParent(&home->transform());
    transform().localPosition(homePosition_);
    transform().localRotation(homeRotation_);
    transform().localScale(homeScale_);
}

void FXUtils::Create() {
    // Filled by position, so the order must match the fields of Authored; two swapped switches
    // would still compile.
    authored_ = Authored{isPlaying, enableAutoDestroy, enableAutoEnable, enableScaleCurve,
                         enableAlphaCurve, scaleCurveTimer, alphaCurveTimer};
}

// Leaves isPlaying to the callers, which apply it in different ways. The two automatic timers have
// no authored value and go back to zero.
void FXUtils::Reset() {
    releaseIn_ = -1;
    enableAutoDestroy = authored_.enableAutoDestroy;
    enableAutoEnable = authored_.enableAutoEnable;
    enableScaleCurve = authored_.enableScaleCurve;
    enableAlphaCurve = authored_.enableAlphaCurve;
    scaleCurveTimer = authored_.scaleCurveTimer;
    alphaCurveTimer = authored_.alphaCurveTimer;
    autoDestroyTimer = 0;
    autoEnableTimer = 0;
}

void FXUtils::OnActivate() {
    // Before Start has run there is nothing to undo, and Start calls Begin itself.
    if (!begun_) return;
    // Taken from the pool again: as authored, from the beginning.
    Reset();
    isPlaying = authored_.isPlaying;
    for (const auto& ref : gameObjects) {
        if (platform::SceneObject* o = ref.get()) o->SetActive(isPlaying);
    }
    for (const auto& ref : particleSystems) {
        platform::ParticleSystem* emitter = ref.get();
        if (!emitter) continue;
        emitter->emissionEnabled(isPlaying);
        if (isPlaying) emitter->Restart();
    }
    Begin();
}

// Leaves isPlaying and the emission switches as they are.
void FXUtils::PlayOnce() {
    for (const auto& ref : particleSystems) {
        if (platform::ParticleSystem* emitter = ref.get()) emitter->Restart();
    }
}

// A duration of 0 or less counts as a finished cycle, which also avoids dividing by zero; 0.5 s of
// 2 s gives 0.25.
float FXUtils::Position(float timer, float duration) { return duration > 0 ? timer / duration : 1.0f; }

bool FXUtils::Advance(float& timer, float duration, bool loop, float dt) {
    timer += dt;
    if (timer < duration) return true;
    if (loop) {
        timer = 0;  // the excess is dropped
        return true;
    }
    // Clamped so the last evaluation reads the curve exactly at its end: 0.95 s plus 0.1 s in a 1
    // s cycle becomes 1, or 0 when looping.
    timer = duration;
    return false;
}

float FXUtils::AlphaValue(float curveValue) const {
    // With an origin of 0.8 a curve value of 0.5 gives 0.4, or plain 0.5 with the multiplier off.
    return curveValue * (alphaCurveMutiplier ? alphaCurveOriginValue : 1.0f);
}

void FXUtils::ApplyAlpha(float curveValue) {
    const float alpha = AlphaValue(curveValue);
    if (platform::SpriteRenderer* sprite = alphaCurve_SpriteRenderer.get()) {
        // The colour is read afresh each time, so a tint set elsewhere survives and just the alpha
        // is replaced.
        curColor = sprite->color;
        curColor.a = alpha;
        sprite->color = curColor;
    }
    if (platform::ui::Image* image = alphaCurve_Image.get()) {
        curColor = image->color;
        curColor.a = alpha;
        image->color = curColor;
    }
    if (platform::Light* light = alphaCurve_Light.get()) light->intensity = alpha;
}

void FXUtils::ApplyScale() {
    const float s = scaleCurve.Evaluate(Position(scaleCurveTimer, scaleCurveDuration));
    transform().localScale(platform::Vec3{s, s, s});
}

void FXUtils::Start() {
    Begin();
    // Set after Begin, which records the origin values only while this is still false.
    begun_ = true;
}

void FXUtils::Begin() {
    if (enableScaleCurve) {
        // A random start lands anywhere in the cycle, and the start reads the curve where every
        // later frame would: at the timer's share of the duration.
        if (scaleCurveRandomStartPos) scaleCurveTimer = world().random().Value() * scaleCurveDuration;
        ApplyScale();
    }
    if (enableAlphaCurve) {
        alphaCurve_SpriteRenderer = platform::Ref<platform::SpriteRenderer>(Get<platform::SpriteRenderer>());
        alphaCurve_Image = platform::Ref<platform::ui::Image>(Get<platform::ui::Image>());
        alphaCurve_Light = platform::Ref<platform::Light>(Get<platform::Light>());
        // Taken again from the pool, the values found the first time are the origin still.
        if (!begun_) {
            // A reused sprite may still carry its last faded alpha; reading that as the origin
            // would dim each new use further. Where both exist, the image's alpha replaces the
            // sprite's.
            if (const platform::SpriteRenderer* sprite = alphaCurve_SpriteRenderer.get()) alphaCurveOriginValue = sprite->color.a;
            if (const platform::ui::Image* image = alphaCurve_Image.get()) alphaCurveOriginValue = image->color.a;
        }
        const float a = alphaCurve.Evaluate(0);
        // A sprite's or image's alpha first; a light on the same object keeps its own intensity as origin.
        if (alphaCurve_SpriteRenderer || alphaCurve_Image) ApplyAlpha(a);
        if (platform::Light* light = alphaCurve_Light.get()) {
            if (!begun_) alphaCurveOriginValue = light->intensity;
            light->intensity = AlphaValue(a);
        }
    }
}

void FXUtils::Update() {
    const float dt = world().time().deltaTime();
    if (homeIn_ >= 0) {
        homeIn_ -= dt;
        if (homeIn_ <= 0) {
            GoHome();
            // The effect has just been handed over, so nothing more may animate it this frame.
            return;
        }
    }
    if (releaseIn_ >= 0) {
        releaseIn_ -= dt;
        if (releaseIn_ <= 0) {
            // Cleared before the release, so the object does not enter the pool with a countdown
            // pending.
            releaseIn_ = -1;
            platform::Pool::Of(world()).Release(object());
            return;
        }
    }
    if (enableAutoDestroy && autoDestroyTime > 0) {
        autoDestroyTimer += dt;
        if (autoDestroyTimer >= autoDestroyTime) {
            Destroy();
            // Fires once per use. The delay adds to the time: 2 s with a 1 s delay removes the
            // object after about 3 s, and the curves run on meanwhile.
            enableAutoDestroy = false;
        }
    }
    if (enableAutoEnable && autoEnableTime > 0) {
        autoEnableTimer += dt;
        if (autoEnableTimer >= autoEnableTime) {
            IsPlaying(true);
            enableAutoEnable = false;
        }
    }
    if (enableRotation) {
        // Multiplying on the right turns about the object's own axes; 90 degrees per second over a
        // 0.02 s frame adds 1.8 degrees.
        transform().localRotation(transform().localRotation() * platform::Euler(rotationSpeed * dt));
    }
    if (enableScaleCurve) {
        // The switch goes off before the value is applied, yet this frame still applies it, so the
        // scale rests at the curve's end.
        if (!Advance(scaleCurveTimer, scaleCurveDuration, scaleCurveLoop, dt)) enableScaleCurve = false;
        ApplyScale();
    }
    if (enableAlphaCurve) {
        if (!Advance(alphaCurveTimer, alphaCurveDuration, alphaCurveLoop, dt)) enableAlphaCurve = false;
        ApplyAlpha(alphaCurve.Evaluate(Position(alphaCurveTimer, alphaCurveDuration)));
    }
}

// The automatic timers, the origin value and the renderer references are left out: they are
// run-time state, set while the effect runs.
void FXUtils::Reflect(platform::FieldVisitor& v) {
    v.Field("gameObjects", gameObjects);
    v.Field("particleSystems", particleSystems);
    v.Field("isPlaying", isPlaying);
    v.Field("enableAutoDestroy", enableAutoDestroy);
    v.Field("autoDestroyTime", autoDestroyTime);
    v.Field("autoDestroyDelay", autoDestroyDelay);
    v.Field("enableAutoEnable", enableAutoEnable);
    v.Field("autoEnableTime", autoEnableTime);
    v.Field("enableRotation", enableRotation);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("enableScaleCurve", enableScaleCurve);
    v.Field("scaleCurve", scaleCurve);
    v.Field("scaleCurveDuration", scaleCurveDuration);
    v.Field("scaleCurveLoop", scaleCurveLoop);
    v.Field("scaleCurveRandomStartPos", scaleCurveRandomStartPos);
    v.Field("scaleCurveTimer", scaleCurveTimer);
    v.Field("enableAlphaCurve", enableAlphaCurve);
    v.Field("alphaCurve", alphaCurve);
    v.Field("alphaCurveDuration", alphaCurveDuration);
    v.Field("alphaCurveLoop", alphaCurveLoop);
    v.Field("alphaCurveMutiplier", alphaCurveMutiplier);
    v.Field("alphaCurveTimer", alphaCurveTimer);
}

}  // namespace gyre
