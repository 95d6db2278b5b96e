/*
 * Decodes sound files into float samples at the single rate kRate, shares the clips by path, and
 * writes them back to disk. Load turns a name into a path and tries the cache; on a miss LoadFile
 * checks the header and reads the samples, and FromSamples cuts them to at most two channels and
 * resamples them. The cache is shared between threads under its mutex, and clips are handed out as
 * shared pointers to const.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/content/Assets.h"

namespace platform {
namespace {

// A level's load decodes the sounds its content names, so the first shot or blast plays from memory.
const bool preloads = (Assets::PreloadsKind(AudioClip::kAssetKind, [](const std::string& name) { (void)AudioClip::Load(name); }), true);

// Catmull-Rom interpolation: smooth enough for the usual 44.1 kHz to 48 kHz step at load time.
float Cubic(float a, float b, float c, float d, float t) {
    // The curve passes through b at t = 0 and c at t = 1, while a and d only shape its slope. It
    // can overshoot: 0, 1, 1, 0 gives 1.125 at t = 0.5, so the output may peak above the source.
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

std::vector<float> Resample(std::span<const float> in, int channels, int fromRate) {
    const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
    // A matching rate is copied as it is, less any incomplete frame at the end, which the division
    // above leaves out.
    if (fromRate == AudioClip::kRate || inFrames == 0) return {in.begin(), in.begin() + inFrames * channels};
    // Source frames per output frame. At half of kRate the step is 0.5, so 100 frames become 200,
    // and output frame 3 reads at 1.5, midway between source frames 1 and 2.
    const double step = static_cast<double>(fromRate) / AudioClip::kRate;
    const auto outFrames = static_cast<std::int64_t>(std::llround(inFrames / step));
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
    // Cubic needs one frame before and two after the position, so indexes past either end repeat
    // the edge frame instead of reading outside the data.
    const auto at = [&](std::int64_t frame, int ch) {
        return in[static_cast<std::size_t>(std::clamp<std::int64_t>(frame, 0, inFrames - 1) * channels + ch)];
    };
    for (std::int64_t i = 0; i < outFrames; ++i) {
        // Multiplied afresh for each frame, so rounding errors do not add up over a long clip.
        const double pos = i * step;
        const auto base = static_cast<std::int64_t>(pos);
        const auto t = static_cast<float>(pos - static_cast<double>(base));
        for (int ch = 0; ch < channels; ++ch) {
            out[static_cast<std::size_t>(i * channels + ch)] =
                Cubic(at(base - 1, ch), at(base, ch), at(base + 1, ch), at(base + 2, ch), t);
        }
    }
    return out;
}

// Nothing removes an entry, so a clip once loaded stays in memory until the program ends.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;  // by full path
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

// The frame count reads data_ because the parameter has been moved from by then, so data_ must be
// declared before frames_ in the class. The channel count must not be zero.
AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels)
    : name_(std::move(name)),
      data_(std::move(interleaved)),
      channels_(channels),
      frames_(static_cast<std::int64_t>(data_.size()) / channels) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate) {
    // Raised to at least 1, since both numbers are used in divisions further on.
    channels = std::max(channels, 1);
    sampleRate = std::max(sampleRate, 1);
    if (channels <= 2) {
        return std::make_shared<const AudioClip>(std::move(name), Resample(interleaved, channels, sampleRate), channels);
    }
    // More than two channels: the front pair plays.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::vector<float> front(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // With four channels, frame 2 starts at sample 8, so samples 8 and 9 land at 4 and 5. This
        // is done before resampling, which then handles two channels only.
        front[i * 2] = interleaved[i * static_cast<std::size_t>(channels)];
        front[i * 2 + 1] = interleaved[i * static_cast<std::size_t>(channels) + 1];
    }
    return std::make_shared<const AudioClip>(std::move(name), Resample(front, 2, sampleRate), 2);
}

Loaded<std::shared_ptr<const AudioClip>> AudioClip::Load(const std::string& name) {
    const std::string path = Assets::PathOf(kAssetKind, name);
    if (path.empty()) return LoadError{"audio/" + name, "", "no such sound (.wav or .ogg)"};
    const std::string file = path.substr(Assets::Root().size() + 1);  // as the content folder names it
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    }
    // Decoded outside the lock: a long music file must not hold up other loads.
    auto loaded = LoadFile(path, name);
    // Wrapped again so that the message names the file relative to the content folder, not by its
    // full path.
    if (!loaded) return LoadError{file, "", loaded.error().reason};
    std::lock_guard lock(cache.mutex);
    // Two threads may have decoded the same file at once. try_emplace keeps the first clip, and
    // both callers get that one.
    return cache.clips.try_emplace(path, loaded.value()).first->second;
}

Loaded<std::shared_ptr<const AudioClip>> AudioClip::LoadFile(const std::string& path, std::string name) {
    SF_INFO info{};
    // Closed on every path out, a thrown allocation failure included: the decoder's state is large.
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    if (!file) return LoadError{path, "", std::string("cannot decode: ") + sf_strerror(nullptr)};
    // Must precede the arithmetic below, which multiplies by both numbers.
    if (info.channels < 1 || info.samplerate < 1) return LoadError{path, "", "no sound in the file"};
    // A header is only a claim: a 1 Hz rate would resample into hundreds of gigabytes.
    if (info.samplerate < kMinSourceRate || info.samplerate > kMaxSourceRate) {
        return LoadError{path, "", "sample rate of " + std::to_string(info.samplerate) + " Hz; expected " +
                                       std::to_string(kMinSourceRate) + " to " + std::to_string(kMaxSourceRate) + " Hz"};
    }
    if (info.channels > kMaxChannels) {
        return LoadError{path, "", std::to_string(info.channels) + " channels; at most " + std::to_string(kMaxChannels)};
    }
    // Read in pieces up to the longest clip allowed: the frame count of a cut or streamed file is
    // a guess, sometimes a huge one.
    const sf_count_t limit = static_cast<sf_count_t>(info.samplerate) * kMaxSeconds;
    constexpr sf_count_t kPiece = 16384;
    std::vector<float> raw;
    // Clamped because the header's count may be negative or huge; the reservation never exceeds
    // the longest clip allowed.
    raw.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(info.frames, 0, limit) * info.channels));
    sf_count_t frames = 0;
    for (;;) {
        // Makes room for one more piece behind what has been read. For stereo, after 16384 frames
        // the buffer grows to 65536 floats and the next read starts at float 32768.
        raw.resize(static_cast<std::size_t>((frames + kPiece) * info.channels));
        const sf_count_t read = sf_readf_float(file.get(), raw.data() + frames * info.channels, kPiece);
        if (read <= 0) break;
        frames += read;
        // Tested after each piece, so an overlong file is given up at most one piece past the
        // limit.
        if (frames > limit) return LoadError{path, "", "longer than " + std::to_string(kMaxSeconds) + " seconds"};
    }
    // Cuts off the unused part of the last piece, which would otherwise play as silence at the
    // end.
    raw.resize(static_cast<std::size_t>(frames * info.channels));
    return FromSamples(std::move(name), raw, info.channels, info.samplerate);
}

// Returns nothing on success and the reason otherwise. The file is written at kRate, whatever rate
// the source had, and the ending picks the format; the match is case-sensitive, so ".WAV" is
// refused.
std::optional<std::string> AudioClip::Save(const std::string& path) const {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels_;
    if (path.ends_with(".ogg")) {
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else if (path.ends_with(".wav")) {
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    } else {
        return "write " + path + ": the name must end in .wav or .ogg";
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return "write " + path + ": " + sf_strerror(nullptr);
    // Counts frames, not single samples, so it compares directly with frames_.
    const sf_count_t written = sf_writef_float(file, data_.data(), frames_);
    sf_close(file);
    if (written != frames_) return "write " + path + ": short write";
    return std::nullopt;
}

}  // namespace platform
