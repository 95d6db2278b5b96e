// The background music: short looping pieces, one per kind of scene. Each is a small
// step sequencer (drums, bass, chords, a lead) rendered in stereo; the tail that runs past
// the loop's end is folded back onto its start, so the loop joins without a seam.
#include <algorithm>
#include <array>

#include "tools/sounds/Recipes.h"

namespace gyre::sounds {
namespace {

// Both channels have the same length, and Place relies on it by wrapping both with the length of
// the left one.
struct Stereo {
    Buffer left, right;
    explicit Stereo(float seconds) : left(Silence(seconds)), right(Silence(seconds)) {}
};

// The full description of one piece, read by Compose. `bpm` must be above zero because it is a
// divisor. `drive` is the gain into the bass's soft clip, so raising it adds grit more than
// loudness, and `seed` sets the drum noise and the hat levels.
struct Style {
    float bpm;
    int bars;
    int root;                          // MIDI note of the key
    std::array<int, 4> chords;         // scale degrees (semitones over the root), one per bar, repeating
    bool minor;
    std::array<int, 16> kick, snare, hat;  // sixteenth steps of one bar, 1 = hit
    std::array<int, 16> bass;          // semitone offsets over the chord root, -1 = rest
    std::array<int, 16> lead;          // scale steps, -1 = rest
    float leadLevel, padLevel, drive;
    std::uint32_t seed;
};

// Compose indexes these with the lead step modulo 7 and adds an octave for each full 7, so both
// tables must keep seven entries.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// Adds a mono voice at `at` seconds, panned (-1 left .. 1 right), wrapping past the end to the start.
void Place(Stereo& out, const Buffer& voice, float at, float gain, float pan) {
    // The wrap needs a loop of at least one sample. A voice that starts in the last bar simply
    // continues at sample 0.
    const std::size_t length = out.left.size();
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    // Equal-power panning: the squares of the two gains add up to `gain` squared, so a voice keeps
    // its loudness wherever it sits. At 0 both sides get 0.707, and at 0.5 they get 0.5 and 0.866.
    const float l = gain * std::sqrt(0.5f * (1.0f - pan)), r = gain * std::sqrt(0.5f * (1.0f + pan));
    for (std::size_t i = 0; i < voice.size(); ++i) {
        const std::size_t j = (start + i) % length;
        out.left[j] += voice[i] * l;
        out.right[j] += voice[i] * r;
    }
}

// Renders one voice with fresh generators, so each note starts from phase zero and the same
// arguments give the same samples.
Buffer Render(float seconds, std::uint32_t seed, const std::function<float(float, Noise&, Filter&, Osc&)>& shape) {
    Buffer b = Silence(seconds);
    Noise n(seed);
    Filter f;
    Osc o;
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = shape(static_cast<float>(i) / kRate, n, f, o);
    return b;
}

Buffer Kick() {
    return Render(0.35f, 1, [](float t, Noise&, Filter&, Osc& o) {
        // The pitch falls from 140 to 45 Hz in about 56 ms, which makes the knock at the front of
        // the drum.
        return SoftClip(o.Sine(Lerp(140.0f, 45.0f, std::min(1.0f, t * 18.0f))) * 2.0f) * Pluck(t, 0.001f, 0.09f);
    });
}

Buffer Snare(std::uint32_t seed) {
    return Render(0.25f, seed, [](float t, Noise& n, Filter& f, Osc& o) {
        // Bright noise makes the rattle and a shorter 190 Hz triangle the drum's body.
        return f.HighPass(n.White(), 1200.0f) * Pluck(t, 0.001f, 0.06f) * 0.8f +
               o.Triangle(190.0f) * Pluck(t, 0.001f, 0.04f) * 0.5f;
    });
}

Buffer Hat(std::uint32_t seed) {
    return Render(0.06f, seed, [](float t, Noise& n, Filter& f, Osc&) {
        return f.HighPass(n.White(), 7000.0f) * Pluck(t, 0.0005f, 0.012f) * 0.5f;
    });
}

Buffer Bass(float hz, float length, float drive) {
    return Render(length, 7, [=](float t, Noise&, Filter& f, Osc& o) {
        const float tone = o.Saw(hz) * 0.6f + o.Square(hz * 0.5f) * 0.3f;
        // The attack, hold and release add up to exactly `length`, so the note closes at its last
        // sample without a click. The release stays positive only for notes longer than about 13
        // ms.
        return SoftClip(f.LowPass(tone, Lerp(1800.0f, 300.0f, std::min(1.0f, t * 6.0f)), 0.3f) * drive) *
               Gate(t, 0.004f, length * 0.7f, length * 0.3f - 0.004f);
    });
}

Buffer Pad(const std::array<float, 3>& hz, float length) {
    return Render(length, 9, [=](float t, Noise&, Filter& f, Osc&) {
        // A slow swell with a slight detune, soft through a low pass.
        float sum = 0;
        // The sines are computed from `t` directly because six run at once and Osc holds a single
        // phase. The 0.3 percent detune makes each pair beat slowly, about 0.66 times a second at
        // 220 Hz.
        for (float h : hz) sum += std::sin(kTau * h * t) * 0.5f + std::sin(kTau * h * 1.003f * t) * 0.3f;
        return f.LowPass(sum, 1400.0f, 0.1f) * Gate(t, length * 0.15f, length * 0.6f, length * 0.25f);
    });
}

Buffer LeadNote(float hz, float length) {
    return Render(length, 11, [=](float t, Noise&, Filter& f, Osc& o) {
        const float tone = o.Square(hz, 0.3f) * 0.5f + o.Triangle(hz * 2.0f) * 0.3f;
        // The filter closes in a fifth of a second, so each note starts bright and mellows as it
        // decays.
        return f.LowPass(tone, Lerp(5000.0f, 900.0f, std::min(1.0f, t * 5.0f)), 0.2f) * Pluck(t, 0.003f, 0.12f);
    });
}

// Writes left to even positions and right to odd ones, so frame 1 lands at 2 and 3.
Buffer Stereoise(const Stereo& s) {
    Buffer interleaved(s.left.size() * 2);
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        interleaved[i * 2] = s.left[i];
        interleaved[i * 2 + 1] = s.right[i];
    }
    return interleaved;
}

// Walks the piece bar by bar and step by step, rendering voices and letting Place add them to the
// shared stereo buffer, then finishes the whole mix at once. At 96 bpm a step is 0.156 seconds, a
// bar 2.5 and eight bars 20.
Buffer Compose(const Style& style) {
    const float beat = 60.0f / style.bpm, step = beat / 4.0f, bar = beat * 4.0f;
    const float length = bar * static_cast<float>(style.bars);
    Stereo out(length);
    const auto& scale = style.minor ? kMinor : kMajor;
    const Buffer kick = Kick();
    Noise humanise(style.seed);

    for (int b = 0; b < style.bars; ++b) {
        const int degree = style.chords[static_cast<std::size_t>(b) % style.chords.size()];
        const int chordRoot = style.root + degree;
        const float barStart = bar * static_cast<float>(b);
        // Chord: root, third and fifth of the scale around this degree.
        const int third = style.minor == (degree == 0 || degree == 5 || degree == 7) ? 3 : 4;
        // The third is 3 or 4 semitones, so that it stays in the key. In minor, degrees 0, 5 and 7
        // take 3 and the rest 4; in major it is the reverse, so degree 9 there gives a minor
        // chord. The pad lasts the whole bar.
        Place(out, Pad({MidiToHz(static_cast<float>(chordRoot)), MidiToHz(static_cast<float>(chordRoot + third)),
                        MidiToHz(static_cast<float>(chordRoot + 7))},
                       bar),
              barStart, style.padLevel * 0.35f, 0.0f);
        for (int s = 0; s < 16; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const float at = barStart + step * static_cast<float>(s);
            // Every second sixteenth comes 6 percent of a step late, but only for hats and lead;
            // kick, snare and bass hold the grid.
            const float swing = (s % 2) ? step * 0.06f : 0.0f;
            if (style.kick[i]) Place(out, kick, at, 0.9f, 0.0f);
            // The bar and step go into the seed, so no two snares in a piece share the same noise.
            if (style.snare[i]) Place(out, Snare(style.seed + static_cast<std::uint32_t>(b * 16 + s)), at, 0.5f, 0.1f);
            if (style.hat[i]) {
                // The random term moves the gain between 0.25 and 0.45. The offset of 500 keeps
                // hat seeds clear of the snare seeds, which reach only 127 above the base in eight
                // bars.
                Place(out, Hat(style.seed + 500 + static_cast<std::uint32_t>(b * 16 + s)), at + swing,
                      0.35f + 0.1f * humanise.White(), 0.35f);
            }
            if (style.bass[i] >= 0) {
                // The bass sits two octaves below the chord root and lasts almost two steps, so
                // neighbouring notes overlap.
                Place(out, Bass(MidiToHz(static_cast<float>(chordRoot - 24 + style.bass[i])), step * 1.9f, style.drive),
                      at, 0.45f, -0.05f);
            }
            // The lead plays in the second half of the loop only, so the piece builds and falls back.
            if (style.lead[i] >= 0 && b >= style.bars / 2) {
                // Splits the lead step into scale position and octave. Step 9 in minor is position
                // 2 one octave up: with root 52 that is 52 + 12 + 3 + 12 = 79.
                const int note = style.root + 12 + scale[static_cast<std::size_t>(style.lead[i]) % 7] +
                                 12 * (style.lead[i] / 7);
                Place(out, LeadNote(MidiToHz(static_cast<float>(note)), step * 3.0f), at + swing, style.leadLevel, -0.3f);
                // The echo comes three sixteenths later at 30 percent level on the other side.
                // Near the end it wraps into the loop's opening.
                Place(out, LeadNote(MidiToHz(static_cast<float>(note)), step * 3.0f), at + swing + beat * 0.75f,
                      style.leadLevel * 0.3f, 0.5f);  // echo
            }
        }
    }
    // Clipping waits until every voice is placed, because wrapped tails still add to the start. It
    // treats each sample alone, so it leaves the seam intact.
    for (Buffer* channel : {&out.left, &out.right}) {
        for (float& s : *channel) s = SoftClip(s * 0.9f);
    }
    Buffer stereo = Stereoise(out);
    // Scaling both channels together keeps their balance.
    Normalise(stereo, 0.8f);
    return stereo;
}

}  // namespace

// Each lambda holds its own copy of the style, since these locals are gone when the list is used.
// Nothing is rendered until `make` is called.
std::vector<MusicPiece> MusicPieces() {
    //                       kick                                  snare                                 hat
    const Style menu{96, 8, 57, {0, 5, 8, 7}, true,
                     {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
                     {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, -1, -1, -1, -1, -1, -1, -1, 0, -1, 7, -1, -1, -1, -1, -1},
                     {4, -1, -1, 2, -1, -1, 0, -1, 2, -1, 4, -1, 5, -1, 4, -1}, 0.25f, 1.0f, 1.2f, 21};
    const Style level{126, 8, 52, {0, 3, 5, 10}, true,
                      {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
                      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, -1, 0, 12, 0, -1, 0, 10, 0, -1, 0, 12, 0, 7, 10, 12},
                      {7, -1, 6, -1, 4, -1, 6, 7, -1, 9, -1, 7, 6, -1, 4, -1}, 0.22f, 0.6f, 2.0f, 42};
    // Degrees 1 and 6 get major thirds under the rule in Compose, and the drive of 3 makes this
    // the most distorted bass of the four.
    const Style boss{140, 8, 50, {0, 1, 0, 6}, true,
                     {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1}, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0},
                     {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}, {0, 0, 12, 0, 0, 0, 13, 0, 0, 0, 12, 0, 0, 11, 0, 12},
                     {0, -1, 1, -1, 4, -1, 3, -1, 1, -1, 0, -1, -1, 6, 7, -1}, 0.24f, 0.5f, 3.0f, 63};
    // The one major piece. Lead step 14 is the root two octaves above the lead's base, MIDI note
    // 96.
    const Style bonus{118, 8, 60, {0, 5, 9, 7}, false,
                      {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
                      {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1}, {0, -1, 12, -1, 7, -1, 12, -1, 0, -1, 12, -1, 7, -1, 4, -1},
                      {0, 2, 4, 7, 9, 7, 4, 2, 4, -1, 7, -1, 9, 11, 14, -1}, 0.2f, 0.8f, 1.4f, 84};
    return {
        {"Music Menu", [menu] { return Compose(menu); }},
        {"Music Level", [level] { return Compose(level); }},
        {"Music Boss", [boss] { return Compose(boss); }},
        {"Music Bonus", [bonus] { return Compose(bonus); }},
    };
}

}  // namespace gyre::sounds
