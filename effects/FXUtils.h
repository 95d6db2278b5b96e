#pragma once
// The uniform behaviour of an effect template: switched on and off as a whole (listed objects
// shown or hidden, listed emitters emitting or not, emitted particles living out their time),
// removed gracefully (stopped, then deleted after a delay), and the automatic options: removal
// and switching on after a time, spinning, a scale curve and a transparency or intensity curve.
#include <vector>

#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace gyre {

class FXUtils : public platform::Component {
    // What every frame reads, at the front of the object: the world fetches an updated
    // component's first bytes ahead of time, and a level has hundreds of idle effects.
    float releaseIn_ = -1;  // seconds until a pooled effect goes back to its pool; < 0: not due
    float homeIn_ = -1;     // seconds until an effect left behind goes back; < 0: not away

public:
    bool enableAutoDestroy = false;
    bool enableAutoEnable = false;
    bool enableRotation = false;
    bool enableScaleCurve = false;
    bool enableAlphaCurve = false;
    bool isPlaying = true;
    float autoDestroyTime = 0;   // seconds after start; 0 or less: never
    float autoEnableTime = 0;  // seconds after start; 0 or less: never
    std::vector<platform::Ref<platform::SceneObject>> gameObjects;
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;
    float autoDestroyDelay = 0;  // seconds between Destroy and the deletion
    float autoDestroyTimer = 0;
    float autoEnableTimer = 0;
    platform::Vec3 rotationSpeed{0, 0, 0};  // degrees per second about the object's own axes
    platform::Curve scaleCurve;  // uniform scale over one cycle, at positions 0…1
    float scaleCurveDuration = 1;
    bool scaleCurveLoop = true;
    bool scaleCurveRandomStartPos = false;
    float scaleCurveTimer = 0;  // seconds into the cycle
    platform::Curve alphaCurve;  // alpha or intensity factor over one cycle, at positions 0…1
    float alphaCurveDuration = 1;
    bool alphaCurveLoop = true;
    bool alphaCurveMutiplier = true;  // the curve scales the value found at start; off: it is the value
    float alphaCurveTimer = 0;
    platform::Color curColor;
    float alphaCurveOriginValue = 1;
    platform::Ref<platform::SpriteRenderer> alphaCurve_SpriteRenderer;
    platform::Ref<platform::Light> alphaCurve_Light;
    platform::Ref<platform::ui::Image> alphaCurve_Image;

    bool IsPlaying() const { return isPlaying; }
    void IsPlaying(bool value);
    // Stops the effect now and deletes its object after autoDestroyDelay (a pooled one goes back
    // to its pool then, and starts over as authored when taken again; one inside a pooled object
    // waits with it).
    void Destroy();
    // Ends the effect as Destroy does, taken off its parent at its world place, but only lent out:
    // when its removal is due it goes back under that parent (a pooled projectile's trail waits
    // with its projectile) instead of being deleted.
    void LeaveBehind();
    // Back under the parent it was left behind by, at its old place there, and on as authored;
    // particles already emitted finish where they are. Nothing when it is not away.
    void Rejoin();
    // Restarts every listed emitter from the beginning: a one-shot burst.
    void PlayOnce();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Start() override;
    void OnActivate() override;
    void Update() override;

private:
    // What a pooled effect taken again starts from: its authored switches and timers.
    struct Authored {
        bool isPlaying = true;
        bool enableAutoDestroy = false;
        bool enableAutoEnable = false;
        bool enableScaleCurve = false;
        bool enableAlphaCurve = false;
        float scaleCurveTimer = 0;
        float alphaCurveTimer = 0;
    };
    void Begin();
    // Switches and timers as authored, for a new use.
    void Reset();
    void GoHome();
    // Advances a cycle timer; false once a cycle that does not loop has ended on this frame.
    static bool Advance(float& timer, float duration, bool loop, float dt);
    static float Position(float timer, float duration);
    float AlphaValue(float curveValue) const;
    void ApplyAlpha(float curveValue);
    void ApplyScale();

    Authored authored_;
    bool begun_ = false;
    // Where an effect left behind goes back to.
    platform::Ref<platform::SceneObject> home_;
    platform::Vec3 homePosition_{0};
    platform::Quat homeRotation_ = platform::kIdentityQuat;
    platform::Vec3 homeScale_{1};
};

}  // namespace gyre
