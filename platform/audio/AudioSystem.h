#pragma once
// The sound of one world: its mixer (shaped by content/settings/mixer.json), its sources and the
// listener they are heard by. At the end of every frame it moves positional sources' gains to
// where they now are and, when no output device renders the mixer, renders the frame's share of
// sound itself, so that sources play, finish and report their time the same with or without one.
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/StereoGains.h"
#include "platform/scene/World.h"

namespace platform {

class AudioSource;
class AudioListener;

class AudioSystem final : public FrameSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The world's audio, made on first use.
    static AudioSystem& Of(World& world);

    AudioMixer& mixer() { return mixer_; }
    // The listener sources are heard by: the last one enabled, or none (heard from the origin).
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    // The positional part of a source at `position`, against the current listener.
    SpatialPlacement PlacementOf(Vec3 position) const;

    void Run(World& world, float seconds) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Listen(AudioListener& listener);
    void Unlisten(AudioListener& listener);

    static constexpr int kBlock = 1024;

    World& world_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<float> scratch_;
    double owedFrames_ = 0;  // fractions of a frame carried to the next one
    // While the frame's sources are placed nothing moves the listener: where it stands is read
    // once for all of them.
    bool listenerHeld_ = false;
    SpatialPlacement held_;
};

}  // namespace platform
