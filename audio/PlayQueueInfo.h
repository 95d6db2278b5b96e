#pragma once
// A queued play waiting for its turn: where (x and y only; a queued sound plays at z 0), what and
// how loud.
#include "platform/math/Math.h"

namespace gyre {

class AudioData;

struct PlayQueueInfo {
    platform::Vec2 pos{0, 0};
    const AudioData* audioData = nullptr;
    float volume = 1;
};

}  // namespace gyre
