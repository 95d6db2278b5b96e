#pragma once
// A world over the shipped audio and haptic centres with a click sound ("UI Click", a two-second tone), and
// frames played with keyboard input through platform::Input, as the game loop does.
#include "audio/AudioTest.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"

namespace gyre::testing {

class WidgetTest : public AudioTest {
protected:
    WidgetTest() {
        platform::Input::Reset();
        content.Write("templates/SYS Haptic Center.json", ShippedFile("templates/SYS Haptic Center.json"));
        platform::Haptics::ClearRecorded();
        content.Write("data/UI Click.json", R"({"type": "AudioData", "clips": ["audio:Tone Long 1"], "name": "UI Click"})");
    }
    ~WidgetTest() override { platform::Input::Reset(); }

    template <class... Events>
    void Frame(const Events&... events) {
        platform::Input::Current().BeginFrame();
        (platform::Input::Current().Push(events), ...);
        world.Step(kFrame);
    }
    void InputFrames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Sounds playing now through the audio centre.
    int Playing() {
        const AudioCenter* center = AudioCenter::Instance();
        if (!center) return 0;
        return static_cast<int>(center->audioUnits.size() - center->idleAudioUnits.size());
    }
};

}  // namespace gyre::testing
