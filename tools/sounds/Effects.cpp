// The game's sound effects: weapons, impacts, explosions, voices and interface sounds. Each is
// layered from noise and tones with envelopes and sweeps, so it reads as a game sound.
#include <algorithm>

#include "tools/sounds/Recipes.h"

namespace gyre::sounds {
namespace {

using Shape = std::function<float(float t, Noise&, Filter&, Osc&)>;

// Renders `seconds` of one layer sample by sample.
Buffer Layer(float seconds, std::uint32_t seed, const Shape& shape) {
    // Noise, Filter and Osc are built once per layer and carried from sample to sample, so phase
    // and filter state run on smoothly. The samples must therefore be made in order, and an equal
    // seed gives equal noise.
    Buffer out = Silence(seconds);
    Noise noise(seed);
    Filter filter;
    Osc osc;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = shape(static_cast<float>(i) / kRate, noise, filter, osc);
    return out;
}

// The order matters. Reverb goes first because it lengthens the buffer and changes its peak.
// Normalise comes before TrimTail because the trim threshold is an absolute level, so a quiet clip
// would otherwise lose audible sound. Declick is last, since trimming makes a new end that needs
// its own fade. A reverb of 0 skips that step and adds no tail.
Buffer Finish(Buffer b, float reverb = 0.0f, float size = 1.0f) {
    if (reverb > 0) Reverb(b, reverb, size);
    Normalise(b);
    TrimTail(b);
    Declick(b);
    return b;
}

// A gunshot: a bright crack, a body thump and a noisy tail; `weight` from light (0) to heavy (1).
Buffer Shot(int v, float weight) {
    const std::uint32_t seed = 100 + static_cast<std::uint32_t>(v);
    // Variant 2 is the neutral pitch and each step away shifts it by 6 percent: 0 gives 0.88 and 3
    // gives 1.06.
    const float pitch = 1.0f + 0.06f * static_cast<float>(v - 2);
    // The crack does not depend on `weight`, so a light and a heavy gun with the same `v` share it
    // exactly. Only the body, the tail and the reverb tell them apart.
    Buffer b = Layer(0.05f, seed, [&](float t, Noise& n, Filter& f, Osc&) {
        return f.HighPass(n.White(), 2500.0f * pitch) * Pluck(t, 0.0005f, 0.008f) * 1.4f;
    });
    MixInto(b, Layer(0.25f + 0.2f * weight, seed + 1, [&](float t, Noise&, Filter&, Osc& o) {
                   // The thump drops from 180 to 45 Hz in a twelfth of a second, then stays there
                   // because the sweep position is capped at 1. A weight of 1 lowers both ends by
                   // 30 percent, to 126 and 31.5 Hz at neutral pitch.
                   const float hz = Lerp(180.0f, 45.0f, std::min(1.0f, t * 12.0f)) * pitch * (1.0f - 0.3f * weight);
                   return SoftClip(o.Sine(hz) * 2.5f) * Pluck(t, 0.001f, 0.05f + 0.08f * weight);
               }), 0.0f, 0.9f);
    MixInto(b, Layer(0.5f + 0.4f * weight, seed + 2, [&](float t, Noise& n, Filter& f, Osc&) {
                   // The low pass closes over a quarter of a second, so the tail starts bright and
                   // dulls as it fades.
                   return f.LowPass(n.White(), Lerp(5000.0f, 600.0f, std::min(1.0f, t * 4.0f))) *
                          Pluck(t, 0.001f, 0.09f + 0.12f * weight);
               }), 0.0f, 0.8f);
    return Finish(std::move(b), 0.25f, 0.8f + 0.4f * weight);
}

Buffer Explosion(int v, float size) {
    const std::uint32_t seed = 300 + static_cast<std::uint32_t>(v);
    // Size stretches the blast as well as deepening it: 0.2 lasts 1.52 seconds before reverb and
    // 1.0 lasts 2.8. The cutoff sweep below slows in step, taking 0.7 and 1.5 seconds.
    const float length = 1.2f + 1.6f * size;
    Buffer b = Layer(length, seed, [&](float t, Noise& n, Filter& f, Osc&) {
        const float cutoff = Lerp(3000.0f, 180.0f, std::min(1.0f, t / (0.5f + size)));
        return SoftClip(f.LowPass(n.Brown() + n.White() * 0.3f, cutoff, 0.2f) * 2.0f) *
               Pluck(t, 0.004f, 0.25f + 0.45f * size);
    });
    // A sine falling to 28 Hz within half a second carries the weight of the blast. Its gain above
    // 1 is harmless because Finish rescales the whole mix.
    MixInto(b, Layer(0.6f + size, seed + 1, [&](float t, Noise&, Filter&, Osc& o) {
                   return o.Sine(Lerp(90.0f, 28.0f, std::min(1.0f, t * 2.0f))) * Pluck(t, 0.003f, 0.18f + 0.2f * size);
               }), 0.0f, 1.2f);
    // Debris rattling down after the blast.
    MixInto(b, Layer(length * 0.7f, seed + 2, [&](float t, Noise& n, Filter& f, Osc&) {
                   // White noise is uniform from -1 to 1, so at size 1 the threshold of 0.94 lets
                   // about 3 percent of samples through. The second draw gives a passing grain its
                   // own random level and sign; using the first would make all grains loud and
                   // positive.
                   const float crackle = n.White() > 0.96f - 0.02f * size ? n.White() : 0.0f;
                   return f.HighPass(crackle, 1500.0f) * Pluck(t, 0.05f, 0.4f) * 0.7f;
               }), 0.15f, 0.5f);
    return Finish(std::move(b), 0.35f, 1.0f + size);
}

Buffer LaserShot(int v) {
    const float base = 1400.0f + 120.0f * static_cast<float>(v);
    return Finish(Layer(0.32f, 400 + static_cast<std::uint32_t>(v), [&](float t, Noise& n, Filter& f, Osc& o) {
        // The exponential falls quickly at first and levels off towards 180 Hz. For variant 0 it
        // runs from 1580 Hz to about 259 Hz at the end of the layer.
        const float hz = base * std::exp(-t * 9.0f) + 180.0f;
        const float tone = o.Saw(hz) * 0.5f + o.Square(hz * 0.5f, 0.3f) * 0.3f;
        return f.BandPass(tone + n.White() * 0.05f, hz * 1.5f, 0.6f) * Pluck(t, 0.002f, 0.09f);
    }), 0.2f);
}

Buffer LaserLoop() {
    // Whole cycles of every partial, so the loop joins without a click.
    return Finish(Layer(1.0f, 410, [](float t, Noise& n, Filter& f, Osc& o) {
        // Six full swings fit in the one-second layer, so the wobble ends at the value it began
        // with.
        const float wobble = 1.0f + 0.02f * std::sin(t * kTau * 6.0f);
        const float tone = o.Saw(220.0f * wobble) * 0.4f + o.Sine(440.0f) * 0.3f + o.Sine(661.0f) * 0.15f;
        return f.LowPass(tone + n.White() * 0.04f, 2600.0f, 0.4f);
    }));
}

Buffer Railgun(int v) {
    const std::uint32_t seed = 500 + static_cast<std::uint32_t>(v);
    Buffer b = Layer(0.35f, seed, [&](float t, Noise&, Filter&, Osc& o) {  // the charge whine
        return o.Sine(Lerp(300.0f, 2400.0f, t / 0.35f)) * (t / 0.35f) * 0.35f;
    });
    // The discharge enters at 0.33 seconds, while the charge still has 20 ms to run, so the whine
    // is cut across by the shot with no gap between them. MixInto grows the buffer to 1.23 seconds
    // to hold it.
    MixInto(b, Layer(0.9f, seed + 1, [&](float t, Noise& n, Filter& f, Osc& o) {
                   const float zap = o.Square(Lerp(900.0f, 60.0f, std::min(1.0f, t * 3.0f)), 0.2f) * 0.5f;
                   return f.LowPass(zap + n.White() * 0.7f, Lerp(9000.0f, 400.0f, std::min(1.0f, t * 2.0f))) *
                          Pluck(t, 0.001f, 0.16f);
               }), 0.33f, 1.0f);
    return Finish(std::move(b), 0.35f, 1.4f);
}

Buffer MissileLaunch(int v) {
    return Finish(Layer(1.3f, 600 + static_cast<std::uint32_t>(v), [](float t, Noise& n, Filter& f, Osc&) {
        const float cutoff = Lerp(600.0f, 3500.0f, std::min(1.0f, t * 3.0f));
        // Two parts overlap: a hiss whose gate lasts 0.04 + 0.5 + 0.75 = 1.29 seconds, just inside
        // the layer, and a short brown-noise push at ignition.
        return f.BandPass(n.White(), cutoff, 0.3f) * Gate(t, 0.04f, 0.5f, 0.75f) * 1.5f +
               n.Brown() * Pluck(t, 0.01f, 0.2f) * 0.5f;
    }), 0.2f);
}

Buffer MissileJetLoop() {
    return Finish(Layer(1.0f, 620, [](float t, Noise& n, Filter& f, Osc& o) {
        // The band's centre swings between 1500 and 2100 Hz three times in the second, and the hum
        // fits 110 whole cycles into it.
        return f.BandPass(n.White(), 1800.0f + 300.0f * std::sin(t * kTau * 3.0f), 0.4f) + o.Sine(110.0f) * 0.1f;
    }));
}

Buffer Flyby(int v) {
    const float length = 0.5f;
    return Finish(Layer(length, 700 + static_cast<std::uint32_t>(v), [&](float t, Noise& n, Filter& f, Osc&) {
        const float x = t / length;
        const float doppler = Lerp(4200.0f, 1600.0f, x);
        // The bell-shaped envelope peaks at 45 percent of the clip, 0.225 seconds in, as the round
        // passes. It is down to about 0.017 at the start and 0.002 at the end, so it needs no
        // separate attack or release.
        return f.BandPass(n.White(), doppler, 0.7f) * std::exp(-std::pow((x - 0.45f) * 4.5f, 2.0f));
    }));
}

Buffer Impact(int v, float metal) {
    const std::uint32_t seed = 800 + static_cast<std::uint32_t>(v);
    Buffer b = Layer(0.2f, seed, [&](float t, Noise& n, Filter& f, Osc&) {
        return f.BandPass(n.White(), 2500.0f + 400.0f * static_cast<float>(v), 0.4f) * Pluck(t, 0.0005f, 0.03f) * 1.5f;
    });
    // `metal` both picks the second layer and scales it: above 0 adds a ring at that strength,
    // while 0 adds a dull low thud instead. The noise burst before it is common to both.
    if (metal > 0) {
        MixInto(b, Layer(0.4f, seed + 1, [&](float t, Noise&, Filter&, Osc& o) {
                       const float ring = o.Sine(2350.0f + 90.0f * static_cast<float>(v)) + o.Sine(3710.0f) * 0.5f;
                       return ring * Pluck(t, 0.0005f, 0.08f) * metal * 0.6f;
                   }), 0.0f);
    } else {
        MixInto(b, Layer(0.3f, seed + 2, [&](float t, Noise& n, Filter& f, Osc&) {
                       return f.LowPass(n.Brown(), 500.0f) * Pluck(t, 0.002f, 0.06f) * 1.4f;
                   }), 0.0f);
    }
    return Finish(std::move(b), 0.1f);
}

Buffer BodyHit(int v) {
    return Finish(Layer(0.22f, 900 + static_cast<std::uint32_t>(v), [&](float t, Noise& n, Filter& f, Osc& o) {
        // The sweep position is not capped here, so the tone glides slightly past its target of 70
        // Hz, to about 63 Hz at 0.22 seconds. A much longer layer would carry it down to zero and
        // below.
        return (f.LowPass(n.White(), 900.0f) * 1.3f + o.Sine(Lerp(140.0f, 70.0f, t * 5.0f)) * 0.8f) *
               Pluck(t, 0.001f, 0.05f);
    }));
}

// A short vocal "ugh": a pulse through two moving formants, falling in pitch.
Buffer DeathCry(int v) {
    // Variant 2 is neutral; 0 is a voice 20 percent lower and 3 is one 10 percent higher. Only the
    // voice pitch moves, not the formants.
    const float pitch = 1.0f + 0.1f * static_cast<float>(v - 2);
    return Finish(Layer(0.7f, 1000 + static_cast<std::uint32_t>(v), [&](float t, Noise& n, Filter& f, Osc& o) {
        static thread_local Filter second;
        const float hz = Lerp(210.0f, 120.0f, t / 0.7f) * pitch;
        const float voice = o.Saw(hz) + n.White() * 0.15f;
        const float a = f.BandPass(voice, Lerp(750.0f, 500.0f, t / 0.7f), 0.85f);
        const float b = second.BandPass(voice, Lerp(1250.0f, 900.0f, t / 0.7f), 0.85f);
        // The gate closes at 0.68 seconds, before the layer ends at 0.7, so the cry fades out
        // fully.
        return SoftClip((a + b * 0.6f) * 1.5f) * Gate(t, 0.03f, 0.3f, 0.35f);
    }), 0.15f);
}

Buffer Crumble(int v) {
    return Finish(Layer(1.6f, 1100 + static_cast<std::uint32_t>(v), [](float t, Noise& n, Filter& f, Osc&) {
        // About 5 percent of samples pass the 0.9 threshold and become loose grains over the
        // steady low rumble.
        const float grains = n.White() > 0.9f ? n.White() : 0.0f;
        return (f.LowPass(n.Brown(), 700.0f) * 0.8f + grains * 0.5f) * Pluck(t, 0.02f, 0.55f);
    }), 0.3f, 1.2f);
}

Buffer GlassBreak(int v) {
    const std::uint32_t seed = 1200 + static_cast<std::uint32_t>(v);
    Buffer b = Layer(0.8f, seed, [](float t, Noise& n, Filter& f, Osc&) {
        return f.HighPass(n.White(), 4000.0f) * Pluck(t, 0.0005f, 0.12f);
    });
    for (int shard = 0; shard < 9; ++shard) {
        // Stepping by 5 modulo 7 scatters the pitches instead of running them up a scale. Variant
        // 0 gives 3000, 6500, 5100, 3700, 7200, 5800 and 4400 Hz before repeating, and `v` shifts
        // where the cycle starts.
        const float hz = 3000.0f + 700.0f * static_cast<float>((shard * 5 + v) % 7);
        // Shards start 60 ms apart, and the last one runs from 0.5 to 0.75 seconds, still inside
        // the 0.8-second crash.
        MixInto(b, Layer(0.25f, seed + 10 + static_cast<std::uint32_t>(shard), [hz](float t, Noise&, Filter&, Osc& o) {
                       return o.Sine(hz) * Pluck(t, 0.0005f, 0.04f);
                   }), 0.02f + 0.06f * static_cast<float>(shard), 0.35f);
    }
    return Finish(std::move(b), 0.2f);
}

Buffer FiringLoop() {
    // Twelve rounds a second, one second long, so the loop's rhythm holds across the seam.
    Buffer b = Silence(1.0f);
    // The index modulo 4 cycles through four shot pitches, three times over the loop, so
    // neighbouring rounds differ.
    for (int i = 0; i < 12; ++i) MixInto(b, Shot(i % 4, 0.35f), static_cast<float>(i) / 12.0f, 0.6f);
    // The late shots ring past one second and have grown the buffer, so it is cut back to exactly
    // one second to keep the beat. Normalise follows the cut, so it measures only what is kept.
    b.resize(static_cast<std::size_t>(kRate));
    Normalise(b);
    return b;
}

Buffer ShieldHit(int v) {
    return Finish(Layer(0.45f, 1300 + static_cast<std::uint32_t>(v), [&](float t, Noise& n, Filter& f, Osc& o) {
        const float hz = 620.0f + 40.0f * static_cast<float>(v);
        // The last factor is a 30 Hz tremolo that moves the level between 0.7 and 1.3, giving the
        // hit its shimmer.
        return (o.Sine(hz) * 0.6f + o.Sine(hz * 1.5f) * 0.3f + f.BandPass(n.White(), 3000.0f, 0.5f) * 0.3f) *
               Pluck(t, 0.002f, 0.12f) * (1.0f + 0.3f * std::sin(t * kTau * 30.0f));
    }), 0.25f);
}

// Returns a finished clip already scaled to the standard peak, so callers that mix several blips
// set their balance purely by gain. `shapeMix` fades from pure sine at 0 to pure triangle at 1.
Buffer Blip(float hz, float length, float shapeMix, std::uint32_t seed) {
    return Finish(Layer(length, seed, [=](float t, Noise&, Filter& f, Osc& o) {
        const float tone = o.Sine(hz) * (1.0f - shapeMix) + o.Triangle(hz * 2.0f) * shapeMix;
        // The decay is a quarter of the length, so a blip of any length has fallen to about 2
        // percent by its end.
        return f.LowPass(tone, 6000.0f) * Pluck(t, 0.002f, length / 4.0f);
    }));
}

Buffer Whoosh(bool in, int v) {
    return Finish(Layer(0.3f, 1400 + static_cast<std::uint32_t>(v), [in](float t, Noise& n, Filter& f, Osc&) {
        const float x = t / 0.3f;
        const float cutoff = in ? Lerp(500.0f, 4000.0f, x) : Lerp(4000.0f, 500.0f, x);
        // Half a sine wave serves as the envelope: silent at both ends and loudest in the middle.
        // Only the sweep direction differs between in and out.
        return f.BandPass(n.White(), cutoff, 0.6f) * std::sin(3.14159f * x);
    }));
}

Buffer KillMarker(int v) {
    Buffer b = Blip(1320.0f + 60.0f * static_cast<float>(v), 0.09f, 0.3f, 1500);
    // The second note enters halfway through the first. Their sum can exceed the peak each had
    // alone, which is why the pair goes through Finish again.
    MixInto(b, Blip(1980.0f, 0.12f, 0.2f, 1501), 0.045f, 0.8f);
    return Finish(std::move(b));
}

Buffer DamageMarker(int v) {
    return Finish(Layer(0.3f, 1600 + static_cast<std::uint32_t>(v), [](float t, Noise& n, Filter& f, Osc& o) {
        // The buzz slides down one octave over the clip while the pluck fades it.
        return (o.Square(Lerp(220.0f, 110.0f, t / 0.3f), 0.4f) * 0.5f + f.LowPass(n.White(), 1500.0f) * 0.4f) *
               Pluck(t, 0.002f, 0.08f);
    }));
}

Buffer Coin(int v) {
    const float root = 1568.0f * (1.0f + 0.03f * static_cast<float>(v));
    Buffer b = Blip(root, 0.08f, 0.5f, 1700);
    // The ratio 1.335 is about a musical fourth, and it stays fixed as the variant moves the root.
    // The second note starts 10 ms before the first ends, so there is no gap.
    MixInto(b, Blip(root * 1.335f, 0.3f, 0.5f, 1701), 0.07f);
    return Finish(std::move(b), 0.2f);
}

Buffer Reward(int) {
    Buffer b;
    const float notes[] = {72, 76, 79, 84};  // a rising major arpeggio
    // The buffer starts empty and MixInto grows it with each note. Notes start 90 ms apart but
    // last 450 ms, so they ring together as a chord.
    for (int i = 0; i < 4; ++i) MixInto(b, Blip(MidiToHz(notes[i]), 0.45f, 0.4f, 1800 + static_cast<std::uint32_t>(i)), 0.09f * static_cast<float>(i));
    return Finish(std::move(b), 0.35f, 1.3f);
}

Buffer ErrorBuzz(int) {
    Buffer b = Blip(196.0f, 0.14f, 0.8f, 1900);
    // 185 Hz lies one semitone below 196 Hz, which gives the falling, sour step.
    MixInto(b, Blip(185.0f, 0.2f, 0.8f, 1901), 0.12f);
    return Finish(std::move(b));
}

Buffer CardFlip(int v) {
    return Finish(Layer(0.18f, 2000 + static_cast<std::uint32_t>(v), [](float t, Noise& n, Filter& f, Osc&) {
        return f.BandPass(n.White(), Lerp(1500.0f, 5000.0f, t / 0.18f), 0.5f) * Pluck(t, 0.005f, 0.04f);
    }));
}

Buffer Click(int v) {
    Buffer b = Blip(880.0f + 110.0f * static_cast<float>(v), 0.06f, 0.6f, 2100);
    // A 20 ms tick of high noise sharpens the start of the blip.
    MixInto(b, Layer(0.02f, 2101, [](float t, Noise& n, Filter& f, Osc&) {
                   return f.HighPass(n.White(), 3000.0f) * Pluck(t, 0.0002f, 0.004f);
               }), 0.0f, 0.5f);
    return Finish(std::move(b));
}

// The end of a burst: the action cycling once more, spent brass tinkling and a hiss from the barrel.
Buffer GunCooldown(int v) {
    const std::uint32_t seed = 2200 + static_cast<std::uint32_t>(v);
    Buffer b = Layer(0.06f, seed, [](float t, Noise& n, Filter& f, Osc& o) {
        return (f.BandPass(n.White(), 1800.0f, 0.6f) + o.Square(420.0f, 0.3f) * 0.3f) * Pluck(t, 0.0005f, 0.01f);
    });
    // A second, slightly brighter clack 70 ms later makes the action sound as two movements.
    MixInto(b, Layer(0.05f, seed + 1, [](float t, Noise& n, Filter& f, Osc&) {
                   return f.BandPass(n.White(), 2400.0f, 0.6f) * Pluck(t, 0.0005f, 0.008f);
               }), 0.07f, 0.8f);
    for (int shell = 0; shell < 3; ++shell) {
        // For variant 0 the three shells ring at 5200, 7000 and 6400 Hz. Stepping by 3 modulo 4
        // keeps them different within any one variant.
        const float hz = 5200.0f + 600.0f * static_cast<float>((shell * 3 + v) % 4);
        MixInto(b, Layer(0.12f, seed + 10 + static_cast<std::uint32_t>(shell), [hz](float t, Noise&, Filter&, Osc& o) {
                       return (o.Sine(hz) + o.Sine(hz * 1.41f) * 0.4f) * Pluck(t, 0.0003f, 0.02f);
                   }), 0.18f + 0.11f * static_cast<float>(shell) + 0.02f * static_cast<float>(v), 0.3f);
    }
    // The hiss begins under the clacks and fades for half a second behind the shells.
    MixInto(b, Layer(0.7f, seed + 20, [](float t, Noise& n, Filter& f, Osc&) {
                   return f.HighPass(n.White(), 3500.0f) * Gate(t, 0.05f, 0.1f, 0.5f) * 0.25f;
               }), 0.05f);
    return Finish(std::move(b), 0.15f);
}

// An energy weapon winding down: a falling hum with a crackle.
Buffer PowerDown(int v) {
    const float base = 900.0f + 150.0f * static_cast<float>(v);
    return Finish(Layer(0.6f, 2300 + static_cast<std::uint32_t>(v), [base](float t, Noise& n, Filter& f, Osc& o) {
        // Variant 0 falls from 970 Hz towards 70 Hz and reaches about 152 Hz at the end. The low
        // pass follows at four times this value, so the tone dulls as it drops.
        const float hz = base * std::exp(-t * 4.0f) + 70.0f;
        const float crackle = n.White() > 0.97f ? n.White() * 0.5f : 0.0f;
        return f.LowPass(o.Saw(hz) * 0.5f + o.Sine(hz * 0.5f) * 0.4f + crackle, hz * 4.0f, 0.5f) *
               Gate(t, 0.005f, 0.1f, 0.45f);
    }), 0.2f);
}

}  // namespace

// Makers that take only a variant are listed directly; the others are wrapped to fix a weight,
// size or direction. The count beside each name says how many variants there are, and entries with
// one variant mostly ignore the number.
std::vector<Recipe> EffectRecipes() {
    return {
        {"Gun Shot", 4, [](int v) { return Shot(v, 0.2f); }},
        {"Gun Shot Heavy", 3, [](int v) { return Shot(v, 0.8f); }},
        {"Shotgun Blast", 3, [](int v) { return Shot(v, 1.0f); }},
        {"Minigun Shot", 4, [](int v) { return Shot(v, 0.05f); }},
        {"Firing Loop", 1, [](int) { return FiringLoop(); }},
        {"Laser Shot", 3, LaserShot},
        {"Laser Loop", 1, [](int) { return LaserLoop(); }},
        {"Railgun Shot", 2, Railgun},
        {"Explosion Small", 3, [](int v) { return Explosion(v, 0.2f); }},
        {"Explosion Large", 3, [](int v) { return Explosion(v, 1.0f); }},
        {"Missile Launch", 3, MissileLaunch},
        {"Missile Jet", 1, [](int) { return MissileJetLoop(); }},
        {"Bullet Flyby", 3, Flyby},
        {"Bullet Hit Metal", 3, [](int v) { return Impact(v, 1.0f); }},
        {"Bullet Hit Ground", 3, [](int v) { return Impact(v, 0.0f); }},
        {"Hit Body", 3, BodyHit},
        {"Death Cry", 4, DeathCry},
        {"Building Crumble", 2, Crumble},
        {"Glass Break", 2, GlassBreak},
        {"Shield Hit", 2, ShieldHit},
        {"UI Click", 2, Click},
        {"UI Page In", 1, [](int v) { return Whoosh(true, v); }},
        {"UI Page Out", 1, [](int v) { return Whoosh(false, v); }},
        {"UI Kill Marker", 2, KillMarker},
        {"UI Damage Marker", 2, DamageMarker},
        {"UI Coin", 3, Coin},
        {"UI Reward", 1, Reward},
        {"UI Card Flip", 2, CardFlip},
        {"UI Error", 1, ErrorBuzz},
        {"Gun Cooldown", 2, GunCooldown},
        {"Power Down", 2, PowerDown},
    };
}

}  // namespace gyre::sounds
