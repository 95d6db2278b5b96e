#pragma once
// Decoded sound data at the mixer's rate: mono or stereo float frames, shared read-only by every
// source that plays it and by the mixing thread. Content names it "audio:NAME", the file
// content/audio/NAME.wav or NAME.ogg.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/content/LoadError.h"

namespace platform {

class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio";
    static constexpr int kRate = 48000;  // every clip is resampled to the mixer's rate
    // What a sound file may declare; others are refused with the limit in the error.
    static constexpr int kMinSourceRate = 4000;
    static constexpr int kMaxSourceRate = 192000;
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxSeconds = 600;

    // The named clip from the content folder, decoded once and shared; the error names the file.
    static Loaded<std::shared_ptr<const AudioClip>> Load(const std::string& name);
    // Decodes a WAV or Ogg Vorbis file at any path.
    static Loaded<std::shared_ptr<const AudioClip>> LoadFile(const std::string& path, std::string name);
    // A clip from interleaved samples in memory at `sampleRate`; of more than two channels the
    // front pair plays.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> interleaved,
                                                        int channels, int sampleRate);
    // Writes the clip as 16-bit WAV or Ogg Vorbis, chosen by the path's extension (the sound
    // generators of tools/ use it); the reason when it cannot.
    std::optional<std::string> Save(const std::string& path) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kRate; }
    // Frames (one value per channel each) at the mixer's rate.
    std::int64_t samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kRate; }
    // Interleaved frames: samples() × channels() values.
    const float* data() const { return data_.data(); }

    AudioClip(std::string name, std::vector<float> interleaved, int channels);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    std::int64_t frames_;
};

}  // namespace platform
