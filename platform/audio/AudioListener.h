#pragma once
// The ears of the world, on the main camera's object: positional sources are attenuated by their
// distance to it and panned by where they lie against its right-hand axis.
#include "platform/scene/Component.h"

namespace platform {

class AudioSystem;

class AudioListener : public Component {
public:
    ~AudioListener() override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
