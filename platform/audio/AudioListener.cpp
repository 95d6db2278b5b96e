/*
 * Registers the listener component and ties it to its world's audio system: activation looks the
 * system up and joins it, deactivation and destruction leave it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {
const auto registered = ComponentType<AudioListener>("AudioListener");
}

AudioListener::~AudioListener() {
    // Null when the listener was never activated; deactivation leaves it set, so Unlisten can come
    // a second time here.
    if (system_) system_->Unlisten(*this);
}

void AudioListener::OnActivate() {
    system_ = &AudioSystem::Of(world());
    system_->Listen(*this);
}

void AudioListener::OnDeactivate() {
    if (system_) system_->Unlisten(*this);
}

}  // namespace platform
