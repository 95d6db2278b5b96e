/*
 * Edits buffers of samples in place: mixing one into another, then adding room sound, scaling,
 * trimming and fading. Only mixing, trimming and reverb change a buffer's length, and no state is
 * kept between calls.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>

namespace gyre::sounds {

// A negative time counts as 0, and the gap before a late source is filled with silence.
void MixInto(Buffer& target, const Buffer& source, float atSeconds, float gain) {
    const std::size_t offset = static_cast<std::size_t>(std::max(0.0f, atSeconds) * kRate);
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void Normalise(Buffer& b, float peak) {
    float loudest = 0;
    for (float s : b) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer is left alone, which avoids dividing by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : b) s *= scale;
}

void TrimTail(Buffer& b, float floor) {
    std::size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    // Keep a few milliseconds past the last audible sample for the fade.
    b.resize(std::min(b.size(), end + static_cast<std::size_t>(0.01f * kRate)));
}

void Declick(Buffer& b, float seconds) {
    // Capping at half the buffer keeps the two fades from overlapping in very short clips.
    const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// Four feedback combs are averaged and then smeared by an all-pass. `size` scales both the delays
// and the added tail, 0.6 seconds at 1.
void Reverb(Buffer& b, float wet, float size) {
    const int delays[] = {1557, 1617, 1491, 1422};
    const std::size_t tail = static_cast<std::size_t>(0.6f * size * kRate);
    Buffer out(b.size() + tail, 0.0f);
    for (int d : delays) {
        const std::size_t delay = static_cast<std::size_t>(static_cast<float>(d) * size);
        Buffer comb(out.size(), 0.0f);
        for (std::size_t i = 0; i < comb.size(); ++i) {
            const float in = i < b.size() ? b[i] : 0.0f;
            comb[i] = in + (i >= delay ? comb[i - delay] * 0.78f : 0.0f);
            out[i] += comb[i] * 0.25f;
        }
    }
    const std::size_t ap = 225;
    Buffer diffused(out.size(), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float delayed = i >= ap ? diffused[i - ap] : 0.0f;
        diffused[i] = -0.5f * out[i] + (i >= ap ? out[i - ap] : 0.0f) + 0.5f * delayed;
    }
    // `b` is the dry input until here, so it may only be resized and overwritten after the combs
    // have read it.
    b.resize(out.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.0f - wet * 0.5f) + diffused[i] * wet;
}

}  // namespace gyre::sounds
