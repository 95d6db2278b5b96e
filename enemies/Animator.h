#pragma once
// The pose state machine of a figure: named float and integer parameters choose a pose, and the
// listed bones turn towards it. The last state whose condition holds wins, so attack poses listed
// after the idle poses take over once their parameter is set. "SpeedMultiplier" scales the blend
// and the breathing sway; "Offset" (0…1) shifts the sway so figures are not in step.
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

    std::vector<Parameter> parameters_;
    float swayTime_ = 0;
};

}  // namespace gyre
