#pragma once
// A timed list of input events that replays into an Input: the autoplay and scenario runs' finger.
// Script JSON: [{"t": 0.5, "type": "down", "x": 100, "y": 200}, {"t": 1.0, "type": "up"},
//               {"t": 2, "type": "key", "key": "Escape"}, ...]
// Types: down, up, move (x, y; up's are optional), keydown, keyup, key (a press: down at t, up
// "hold" seconds later, default 0, and never in the frame of its down), text ("text").
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptedEvent {
    double time = 0;  // seconds
    InputEvent event;
    std::optional<double> hold;  // set for a key press: its release comes this long after
};

class ScriptedInput {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<ScriptedEvent> events);

    // A bad script logs an error naming the source, the JSON path and the reason, and gives nothing.
    static std::optional<ScriptedInput> Parse(std::string_view json, const std::string& source = "script");
    static std::optional<ScriptedInput> Load(const std::string& path);

    // Pushes every event due by `now` (seconds, on the clock the script was written against).
    void Advance(double now, Input& input = Input::Current());
    bool Finished() const { return next_ == events_.size() && releases_.empty(); }

private:
    struct Release {
        double time;
        Key key;
    };
    std::vector<ScriptedEvent> events_;  // by time; equal times keep script order
    std::size_t next_ = 0;
    std::vector<Release> releases_;
};

}  // namespace platform
