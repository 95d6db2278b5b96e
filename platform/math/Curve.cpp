/*
 * Builds and evaluates curves whose keys stay sorted by time. The factories and the vector
 * constructor go through the sorting setter, and AddKey inserts in place, because the binary
 * search in Evaluate needs that order.
 */
#include "platform/math/Curve.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

bool EarlierTime(float time, const Keyframe& key) { return time < key.time; }

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) { this->keys(std::move(keys)); }

Curve Curve::Constant(float value) { return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope below; the single key left holds v1
    // everywhere.
    if (t0 == t1) return Curve({Keyframe{t0, v1, 0.0f, 0.0f}});
    const float slope = (v1 - v0) / (t1 - t0);
    return Curve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Curve({Keyframe{t0, v1, 0.0f, 0.0f}});
    return Curve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Finds the first key strictly later than time, so where keys share a time the last of them is
    // the one in force from that moment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, EarlierTime);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    // next->time > time >= previous time, so the segment has a positive length.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float length = b.time - a.time;
    const float s = (time - a.time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights of the two values and two slopes. Slopes are multiplied by length because s
    // runs 0..1, not in time units. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * length * a.outTangent + h01 * b.value + h11 * length * b.inTangent;
}

void Curve::keys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& l, const Keyframe& r) { return l.time < r.time; });
    keys_ = std::move(keys);
}

void Curve::AddKey(Keyframe key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key.time, EarlierTime), key);
}

}  // namespace platform
