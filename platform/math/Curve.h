#pragma once
// A value keyed over time, smooth between keys, held flat before the first and after the last.
#include <vector>

namespace platform {

// Tangents are slopes (value per unit of time) on each side of the key.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float value);
    // Straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // S-shaped from (t0, v0) to (t1, v1), flat at both ends; one key when t0 == t1.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Cubic Hermite between neighbouring keys; 0 with no keys. Keys sharing a time make a step.
    float Evaluate(float time) const;

    // Sorted by time; keys of equal time keep their order.
    const std::vector<Keyframe>& keys() const { return keys_; }
    void keys(std::vector<Keyframe> keys);
    void AddKey(Keyframe key);

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
