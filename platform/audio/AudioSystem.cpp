/*
 * Runs a world's sound once per frame, in the EndOfFrame phase. Sources and listeners register
 * themselves here and hold a back pointer to the system; Run freezes the listener's place, has
 * each source sync itself against it, then either leaves the rendering to the attached device or
 * renders the elapsed time into a scratch buffer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

AudioMixerSettings ProjectMixer() {
    Loaded<AudioMixerSettings> settings = AudioMixerSettings::Load(Assets::Root());
    if (settings) return std::move(settings.value());
    Log::Error(settings.error().Message() + " (mixing through a lone Master group)");
    return AudioMixerSettings::Default();
}

}  // namespace

// scratch_ holds one block of kBlock frames, the largest piece Run renders at a time, so the
// render loop never has to grow it.
AudioSystem::AudioSystem(World& world)
    : world_(world), mixer_(ProjectMixer()), scratch_(static_cast<std::size_t>(kBlock) * AudioMixer::kChannels) {
    sources_.reserve(64);
    world_.AddSystem(FramePhase::EndOfFrame, *this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(*this);
    // Sources and listeners may outlive the system, so their back pointers are cleared rather than
    // left dangling.
    for (AudioSource* source : sources_) source->system_ = nullptr;
    for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

AudioSystem& AudioSystem::Of(World& world) { return world.Service<AudioSystem>(); }

SpatialPlacement AudioSystem::PlacementOf(Vec3 position) const {
    SpatialPlacement placement;
    if (listenerHeld_) {
        placement = held_;
    } else if (const AudioListener* heard = listener()) {
        placement.listener = heard->transform().position();
        placement.listenerRight = heard->transform().right();
    }
    placement.source = position;
    return placement;
}

void AudioSystem::Run(World& world, float) {
    // Must come before listenerHeld_ is set, or PlacementOf would hand back the previous frame's
    // held_. The zero position is a placeholder that each later PlacementOf call overwrites.
    held_ = PlacementOf(Vec3{0.0f});
    listenerHeld_ = true;
    for (AudioSource* source : sources_) source->Sync();
    listenerHeld_ = false;
    if (mixer_.DeviceAttached()) {
        owedFrames_ = 0;
        mixer_.Reclaim();
        return;
    }
    owedFrames_ += static_cast<double>(world.time().unscaledDeltaTime()) * AudioMixer::kRate;
    // Only whole frames can be rendered: if 735.6 are owed, 735 are rendered now and 0.6 waits for
    // the next run.
    auto frames = static_cast<long long>(std::floor(owedFrames_));
    owedFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        // 2500 frames are rendered as 1024, 1024 and 452.
        const int block = static_cast<int>(std::min<long long>(frames, kBlock));
        mixer_.Render(scratch_.data(), block);
        frames -= block;
    }
    mixer_.Reclaim();
}

void AudioSystem::Add(AudioSource& source) {
    // Adding a source twice has no effect, so it is synced once per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Listen(AudioListener& listener) {
    // Erasing first lets a listener that is already registered move to the back, where it is the
    // one heard, without being counted as a rival to itself.
    std::erase(listeners_, &listener);
    if (!listeners_.empty()) {
        Log::Warning("audio: more than one listener is enabled; \"" + listener.object().name() + "\" is heard");
    }
    listeners_.push_back(&listener);
}

void AudioSystem::Unlisten(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace platform
