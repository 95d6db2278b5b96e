#pragma once
// The pose state machine of a figure: named float and integer parameters choose a pose, and the
// listed bones turn towards it. The last state whose condition holds wins, so attack poses listed
// after the idle poses take over once their parameter is set. "SpeedMultiplier" scales the blend
// and the breathing sway; "Offset" (0…1) shifts the sway so figures are not in step.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace gyre {

struct AnimatorBonePose {
    platform::Ref<platform::SceneObject> bone;
    platform::Vec3 rotation{0, 0, 0};  // local Euler degrees
    platform::Vec3 position{0, 0, 0};  // local position
    bool movePosition = false;

    void Reflect(platform::FieldVisitor& v);
    // The rotation `euler` (local Euler degrees) as a quaternion. Most poses hold still, so the
    // last answer is kept and only worked out again when the angles change.
    platform::Quat Target(platform::Vec3 euler) const;

private:
    mutable platform::Vec3 cachedEuler_{std::numeric_limits<float>::quiet_NaN()};
    mutable platform::Quat cachedTarget_{platform::kIdentityQuat};
    // The turns about y and z of the cached angles: the breathing sway changes only x.
    mutable platform::Quat cachedYaw_{platform::kIdentityQuat};
    mutable platform::Quat cachedRoll_{platform::kIdentityQuat};
};

struct AnimatorState {
    std::string name;
    std::string parameter;  // integer parameter tested; empty: always holds
    int value = 0;
    std::vector<AnimatorBonePose> pose;
    float sway = 0;  // degrees of breathing about the first bone's x axis

    void Reflect(platform::FieldVisitor& v);
};

class Animator : public platform::Component {
public:
    std::vector<AnimatorState> states;
    float blendSpeed = 6;  // fraction of the way to the pose per second
    float swayFrequency = 0.5f;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Index into `states` of the pose being taken, -1 for none.
    int CurrentState() const;
    // Every parameter back to 0 (as never set) and the sway from its start: a pooled figure
    // taken again. The bones are left where they are.
    void StartOver();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    Parameter& Find(std::string_view name);
    const Parameter* Lookup(std::string_view name) const;
    // The parameter named `name`, looked for only when `cached` does not already point at it.
    const Parameter* Cached(std::string_view name, int& cached) const;
    int StateIndex() const;

    std::vector<Parameter> parameters_;
    float swayTime_ = 0;
    // Where each state's parameter, "SpeedMultiplier" and "Offset" were last found in
    // `parameters_` (-1: not yet); each use checks the name, so a renamed state still reads right.
    mutable std::vector<int> stateParameter_;
    mutable int speedParameter_ = -1;
    mutable int offsetParameter_ = -1;
};

}  // namespace gyre
