#pragma once
// Small building blocks for synthesising the game's sounds: oscillators, noise, envelopes,
// filters and mixing into a buffer of float samples at one rate.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace gyre::sounds {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

inline Buffer Silence(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }
inline float Seconds(const Buffer& b) { return static_cast<float>(b.size()) / kRate; }

// Deterministic noise so that a regenerated file is the same file.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    float White() { return dist_(engine_); }
    // Brown-ish noise: integrated white, leaking back to zero.
    float Brown() {
        brown_ = brown_ * 0.995f + White() * 0.06f;
        return brown_ * 3.0f;
    }
    float Pink() {
        const float w = White();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
    float brown_ = 0, b0_ = 0, b1_ = 0, b2_ = 0;
};

// Resonant state-variable filter; cutoff in Hz, resonance 0 (none) .. ~0.9.
class Filter {
public:
    float LowPass(float in, float cutoff, float resonance = 0.1f) {
        Step(in, cutoff, resonance);
        return low_;
    }
    float HighPass(float in, float cutoff, float resonance = 0.1f) {
        Step(in, cutoff, resonance);
        return high_;
    }
    float BandPass(float in, float cutoff, float resonance = 0.5f) {
        Step(in, cutoff, resonance);
        return band_;
    }

private:
    void Step(float in, float cutoff, float resonance) {
        const float f = 2.0f * std::sin(3.14159265f * std::fmin(cutoff, kRate * 0.45f) / kRate);
        const float q = 1.0f - resonance;
        low_ += f * band_;
        high_ = in - low_ - q * band_;
        band_ += f * high_;
    }
    float low_ = 0, high_ = 0, band_ = 0;
};

// Phase-continuous oscillator; frequency may change every sample (sweeps).
class Osc {
public:
    float Sine(float hz) { return std::sin(Advance(hz) * kTau); }
    float Saw(float hz) { return Advance(hz) * 2.0f - 1.0f; }
    float Square(float hz, float duty = 0.5f) { return Advance(hz) < duty ? 1.0f : -1.0f; }
    float Triangle(float hz) {
        const float p = Advance(hz);
        return p < 0.5f ? p * 4.0f - 1.0f : 3.0f - p * 4.0f;
    }

private:
    float Advance(float hz) {
        const float now = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return now;
    }
    float phase_ = 0;
};

// Envelope value at time t for attack, then exponential decay with the given time constant.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, hold, release (linear), 0 outside.
inline float Gate(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    const float r = t - attack - hold;
    return r < release ? 1.0f - r / release : 0.0f;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SoftClip(float x) { return std::tanh(x); }
inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Adds `source` into `target` at `atSeconds`, scaled, growing the target when needed.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain = 1.0f);
// Scales so the loudest sample reaches `peak`.
void Normalise(Buffer& b, float peak = 0.89f);
// Cuts the tail once it stays below `floor` (about -60 dB of full scale).
void TrimTail(Buffer& b, float floor = 0.001f);
// Short fades at both ends so no clip starts or stops with a click.
void Declick(Buffer& b, float seconds = 0.004f);
// A small room: a few feedback combs and an all-pass, mixed in at `wet`.
void Reverb(Buffer& b, float wet, float size = 1.0f);

}  // namespace gyre::sounds
