/*
 * Checks that sounds, whether given as samples or loaded by name from a content folder, become
 * clips at the mixer's rate with their pitch, length and level kept. Test tones are made in
 * memory, written to a temporary content folder where a file is needed, and judged by zero
 * crossings and peak instead of sample by sample, since resampling and encoding alter single
 * samples. The other half feeds in missing, unreadable, cut or out-of-range files and checks the
 * file and reason in the error. A ContentFolder has to exist before Load is called, as that is
 * where the name is looked up.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContentFolder.h"
#include "Signal.h"

namespace gyre::testing {
namespace {

using platform::AudioClip;

// Picks one channel out of interleaved data: for channel 1 of a stereo clip it reads indices 1, 3,
// 5 and so on. samples() counts per channel, so the data holds samples() * channels() values.
std::vector<float> Frames(const AudioClip& clip, int channel) {
    std::vector<float> out;
    for (std::int64_t i = 0; i < clip.samples(); ++i) out.push_back(clip.data()[i * clip.channels() + channel]);
    return out;
}

struct RateCase {
    int rate;
    int channels;
};

class ClipRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(ClipRates, SamplesAtAnyRateAreResampledToTheMixersKeepingPitchAndLength) {
    const auto [rate, channels] = GetParam();
    const auto clip = AudioClip::FromSamples("Tone", Sine(440, 1.0f, rate, channels), channels, rate);
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->frequency(), AudioClip::kRate);
    // One second of sound must come out as one second's worth of the mixer's samples, whatever the
    // input rate; rounding may cost or add one. A clip merely relabelled would keep its old count,
    // such as 22050.
    EXPECT_NEAR(clip->samples(), AudioClip::kRate, 1);
    EXPECT_NEAR(clip->length(), 1.0f, 1e-4f);
    for (int c = 0; c < channels; ++c) {
        EXPECT_NEAR(ZeroCrossingHz(Frames(*clip, c)), 440, 1.5);
        EXPECT_NEAR(Peak(Frames(*clip, c)), 0.5f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipRates,
                         ::testing::Values(RateCase{48000, 1}, RateCase{44100, 1}, RateCase{22050, 2},
                                           RateCase{32000, 2}, RateCase{96000, 1}));

TEST(AudioClip, LoadsAWavFromTheContentFolderByName) {
    ContentFolder content;
    content.Write("audio/Beep.wav", WavBytes(Sine(880, 0.5f, 44100, 2), 2, 44100));
    const auto loaded = AudioClip::Load("Beep");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    const AudioClip& clip = *loaded.value();
    EXPECT_EQ(clip.name(), "Beep");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_NEAR(clip.length(), 0.5f, 1e-3f);
    EXPECT_NEAR(ZeroCrossingHz(Frames(clip, 1)), 880, 3);
    // Loaded once, then shared.
    EXPECT_EQ(AudioClip::Load("Beep").value(), loaded.value());
}

TEST(AudioClip, MoreThanTwoChannelsPlayTheirFrontPair) {
    ContentFolder content;
    std::vector<float> quad;
    for (int i = 0; i < 4800; ++i) {
        for (float v : {0.1f, 0.2f, 0.3f, 0.4f}) quad.push_back(v);
    }
    content.Write("audio/Quad.wav", WavBytes(quad, 4, 48000));
    const auto loaded = AudioClip::Load("Quad");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    ASSERT_EQ(loaded.value()->channels(), 2);
    // Indices 100 and 101 are the left and right values of frame 50 in a two-channel clip. They
    // equal the first two inputs exactly, so the back pair is dropped and not mixed in: averaging
    // 0.1 with 0.3 would give 0.2 on the left.
    EXPECT_NEAR(loaded.value()->data()[100], 0.1f, 1e-4f);
    EXPECT_NEAR(loaded.value()->data()[101], 0.2f, 1e-4f);
}

TEST(AudioClip, SavedOggAndWavDecodeToTheSameTone) {
    ContentFolder content;
    std::filesystem::create_directories(content.root() + "/audio");
    const auto tone = AudioClip::FromSamples("Tone", Sine(440, 1.0f, 48000, 1), 1, 48000);
    // The names differ before the extension because Load takes a name without one, and each file
    // must be found on its own.
    for (const char* name : {"Ogg Tone.ogg", "Wav Tone.wav"}) {
        ASSERT_EQ(tone->Save(content.root() + "/audio/" + name), std::nullopt);
    }
    for (const char* name : {"Ogg Tone", "Wav Tone"}) {
        const auto loaded = AudioClip::Load(name);
        ASSERT_TRUE(loaded) << loaded.error().Message();
        EXPECT_NEAR(loaded.value()->length(), 1.0f, 0.01f) << name;
        EXPECT_NEAR(ZeroCrossingHz(Frames(*loaded.value(), 0)), 440, 2) << name;
        EXPECT_NEAR(Peak(Frames(*loaded.value(), 0)), 0.5f, 0.05f) << name;
    }
    // Save returns nothing on success and an error otherwise, so a value here means that the
    // extension was refused.
    EXPECT_NE(tone->Save(content.root() + "/audio/Tone.mp3"), std::nullopt);
}

// One load that must fail. The expected file carries an extension only when a file was found:
// "audio/Nope" for a missing sound, "audio/Noise.wav" for one that cannot be decoded. The reason
// need only occur somewhere in the error's text.
struct BadFileCase {
    const char* name;
    const char* bytes;  // nullptr: no file at all
    const char* file;
    const char* reason;
};

class BadClip : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadClip, IsAnErrorNamingTheFile) {
    ContentFolder content;
    if (GetParam().bytes) content.Write(std::string("audio/") + GetParam().name + ".wav", GetParam().bytes);
    const auto loaded = AudioClip::Load(GetParam().name);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().file, GetParam().file);
    EXPECT_NE(loaded.error().reason.find(GetParam().reason), std::string::npos) << loaded.error().Message();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadClip,
                         ::testing::Values(BadFileCase{"Nope", nullptr, "audio/Nope", "no such sound"},
                                           BadFileCase{"../Escape", nullptr, "audio/../Escape", "no such sound"},
                                           BadFileCase{"Noise", "this is not a sound", "audio/Noise.wav", "cannot decode"}));

// A 16-bit PCM WAV file's bytes; `claimedFrames` is what the header says the data holds.
std::string Wav(int rate, int channels, int frames, std::uint32_t claimedFrames) {
    std::string out;
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff); };
    const auto u16 = [&](std::uint16_t v) { out += char(v & 0xff); out += char(v >> 8); };
    // Everything the header says about size comes from the claim, while the loop at the end writes
    // the real frames, so the two can disagree. The product must stay below 2^32 or the claimed
    // size wraps.
    const std::uint32_t bytes = claimedFrames * std::uint32_t(channels) * 2;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out += "data";
    u32(bytes);
    // The values only fill the space: they wrap at 65536, so i = 66 stores 464.
    for (int i = 0; i < frames * channels; ++i) u16(std::uint16_t(i * 1000));
    return out;
}

// The bytes are a std::string because a WAV header contains zero bytes, which would end a C string
// early. Here the reason is compared whole, so the limits in the message must match too.
struct HeaderCase {
    const char* what;
    std::string bytes;
    const char* reason;
};

class ClipHeaders : public ::testing::TestWithParam<HeaderCase> {};

// What a header claims is checked against the limits before anything is allocated for it.
TEST_P(ClipHeaders, BeyondTheLimitsIsAnErrorStatingTheLimit) {
    ContentFolder content;
    content.Write("audio/Claim.wav", GetParam().bytes);
    const auto loaded = AudioClip::Load("Claim");
    ASSERT_FALSE(loaded) << GetParam().what;
    EXPECT_EQ(loaded.error().file, "audio/Claim.wav");
    EXPECT_EQ(loaded.error().reason, GetParam().reason) << GetParam().what;
}

// Each file holds the 8 frames it claims, so the rate or the channel count is the one thing out of
// range.
INSTANTIATE_TEST_SUITE_P(Cases, ClipHeaders,
                         ::testing::Values(HeaderCase{"1 Hz", Wav(1, 1, 8, 8), "sample rate of 1 Hz; expected 4000 to 192000 Hz"},
                                           HeaderCase{"a million Hz", Wav(1000000, 1, 8, 8),
                                                      "sample rate of 1000000 Hz; expected 4000 to 192000 Hz"},
                                           HeaderCase{"nine channels", Wav(8000, 9, 8, 8), "9 channels; at most 8"}));

// An Ogg file cut short is an error naming it (the decoder's leak on this path is its own:
// tests/lsan.supp).
TEST(AudioClip, ACutOggIsAnErrorNamingTheFile) {
    std::ifstream in(GYRE_SOURCE_DIR "/content/audio/Music Menu.ogg", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With 3000 bytes or fewer, substr would copy the whole file and nothing would be cut.
    ASSERT_GT(whole.size(), 3000u);
    ContentFolder content;
    content.Write("audio/Cut.ogg", whole.substr(0, 3000));
    const auto loaded = AudioClip::Load("Cut");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().file, "audio/Cut.ogg");
    EXPECT_NE(loaded.error().reason.find("cannot decode"), std::string::npos) << loaded.error().Message();
}

// A header that claims far more than the file holds (a cut download) gives what is there.
TEST(AudioClip, ACutFileGivesTheFramesItHolds) {
    ContentFolder content;
    // The header claims 268435455 frames, or 536870910 bytes, but only 960 bytes of samples
    // follow.
    content.Write("audio/Cut.wav", Wav(48000, 1, 480, 0x0fffffff));
    const auto loaded = AudioClip::Load("Cut");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    EXPECT_EQ(loaded.value()->samples(), 480);
}

}  // namespace
}  // namespace gyre::testing
