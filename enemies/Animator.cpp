/*
 * Picks one state from named parameters and turns its listed bones towards that state's pose a
 * little each Update. Parameters are held as floats in one growing list and found by name, with
 * remembered indices to spare the search in each frame. Setters may come in any order before
 * Update, which reads the values afresh; nothing is queued or signalled when the state changes, so
 * a new pose simply becomes the next target for the blend.
 */
#include "enemies/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<Animator>("Animator");
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

void AnimatorBonePose::Reflect(platform::FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("rotation", rotation);
    v.Field("position", position);
    v.Field("movePosition", movePosition);
}

void AnimatorState::Reflect(platform::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("parameter", parameter);
    v.Field("value", value);
    v.Field("pose", pose);
    v.Field("sway", sway);
}

void Animator::Reflect(platform::FieldVisitor& v) {
    v.Field("states", states);
    v.Field("blendSpeed", blendSpeed);
    v.Field("swayFrequency", swayFrequency);
}

Animator::Parameter& Animator::Find(std::string_view name) {
    for (Parameter& p : parameters_) {
        if (p.name == name) return p;
    }
    // Adding may move the whole list, so a reference from an earlier call must not be kept;
    // indices stay good because entries are never removed.
    return parameters_.emplace_back(Parameter{std::string(name), 0});
}

const Animator::Parameter* Animator::Lookup(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::Cached(std::string_view name, int& cached) const {
    if (cached >= 0 && static_cast<std::size_t>(cached) < parameters_.size()) {
        const Parameter& p = parameters_[static_cast<std::size_t>(cached)];
        if (p.name == name) return &p;
    }
    const Parameter* found = Lookup(name);
    // A miss stores -1, so a parameter set later is still found by the next call.
    cached = found ? static_cast<int>(found - parameters_.data()) : -1;
    return found;
}

platform::Quat AnimatorBonePose::Target(platform::Vec3 euler) const {
    // The cached angles begin as NaN, which equals nothing, so the first call works out all the
    // turns.
    if (euler == cachedEuler_) return cachedTarget_;
    // The same products, in the same order, as platform::Euler.
    if (euler.y != cachedEuler_.y || euler.z != cachedEuler_.z) {
        cachedYaw_ = platform::AngleAxis(euler.y, platform::kWorldUp);
        cachedRoll_ = platform::AngleAxis(euler.z, platform::kWorldForward);
    }
    cachedTarget_ = cachedYaw_ * platform::AngleAxis(euler.x, platform::kWorldRight) * cachedRoll_;
    cachedEuler_ = euler;
    return cachedTarget_;
}

void Animator::SetFloat(std::string_view name, float value) { Find(name).value = value; }
void Animator::SetInteger(std::string_view name, int value) { Find(name).value = static_cast<float>(value); }

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Lookup(name);
    return p ? p->value : 0;
}

int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }

int Animator::CurrentState() const { return StateIndex(); }

void Animator::StartOver() {
    // Kept with value 0, which reads as a parameter never set, so no name is made again.
    for (Parameter& p : parameters_) p.value = 0;
    swayTime_ = 0;
}

int Animator::StateIndex() const {
    // The list of states is public and may change in length; the remembered places are then
    // dropped and searched for again.
    if (stateParameter_.size() != states.size()) stateParameter_.assign(states.size(), -1);
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        const AnimatorState& s = states[at];
        if (s.parameter.empty()) return i;
        const Parameter* p = Cached(s.parameter, stateParameter_[at]);
        // A parameter never set counts as 0, so a state with value 0 holds from the start.
        if (static_cast<int>(std::lround(p ? p->value : 0.0f)) == s.value) return i;
    }
    return -1;
}

void Animator::Update() {
    const int index = StateIndex();
    if (index < 0) return;
    const AnimatorState& state = states[static_cast<std::size_t>(index)];
    const Parameter* speedParameter = Cached("SpeedMultiplier", speedParameter_);
    const float speed = speedParameter ? speedParameter->value : 1;
    const float dt = world().time().deltaTime();
    // With blendSpeed 6, speed 1 and a step of 1/60 s, t is 0.1: a tenth of what is left, so the
    // bone slows as it nears the pose.
    const float t = std::clamp(blendSpeed * speed * dt, 0.0f, 1.0f);
    swayTime_ += dt * speed;
    const Parameter* offsetParameter = Cached("Offset", offsetParameter_);
    // With swayFrequency 0.5, swayTime_ 1 and Offset 0.25 the phase is three quarters of a turn,
    // whose sine is -1: the first bone leans by the full sway the other way.
    const float phase = kTwoPi * (swayTime_ * swayFrequency + (offsetParameter ? offsetParameter->value : 0.0f));
    // Each bone is two hops away in memory (handle, then object); asking for all of them first
    // lets the loads overlap instead of waiting one by one in the loop below.
    for (const AnimatorBonePose& pose : state.pose) {
        if (platform::SceneObject* bone = pose.bone.get()) bone->transform().FetchPose();
    }
    for (std::size_t i = 0; i < state.pose.size(); ++i) {
        const AnimatorBonePose& pose = state.pose[i];
        if (!pose.bone) continue;
        platform::Transform& bone = pose.bone->transform();
        platform::Vec3 euler = pose.rotation;
        if (i == 0) euler.x += state.sway * std::sin(phase);
        // A bone that has reached its pose is left alone, so its body counts as still for physics.
        const platform::Quat target = pose.Target(euler);
        const platform::Quat current = bone.localRotation();
        if (current != target) {
            // A quaternion and its negative are the same turn, hence abs. The blend alone would
            // only creep closer, so the last bit is snapped, and the equality test above can then
            // skip the bone.
            const bool there = std::abs(glm::dot(current, target)) > 1 - 1e-6f;
            bone.localRotation(there ? target : platform::Nlerp(current, target, t));
        }
        if (pose.movePosition && bone.localPosition() != pose.position) {
            const bool there = glm::length(bone.localPosition() - pose.position) < 1e-4f;
            bone.localPosition(there ? pose.position : glm::mix(bone.localPosition(), pose.position, t));
        }
    }
}

}  // namespace gyre
