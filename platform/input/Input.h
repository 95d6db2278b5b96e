#pragma once
// The pointer and key state of the current frame, fed by input events.
// BeginFrame() at the start of a frame clears the edges; the events of the frame follow.
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"

#include <array>
#include <string>

namespace platform {

class Input {
public:
    // The process's input; Reset() gives a fresh one (tests, a new run).
    static Input& Current();
    static void Reset();

    void BeginFrame();
    void Push(const InputEvent& event);

    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return held_; }
    bool PointerDown() const { return wentDown_; }  // this frame
    bool PointerUp() const { return wentUp_; }      // this frame

    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyDown(Key key) const { return keys_[Index(key)].wentDown; }  // this frame
    bool KeyUp(Key key) const { return keys_[Index(key)].wentUp; }      // this frame

    // Text typed this frame, UTF-8.
    const std::string& Text() const { return text_; }

private:
    struct KeyState {
        bool held = false, wentDown = false, wentUp = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    Vec2 pointer_{0.0f, 0.0f};
    bool held_ = false, wentDown_ = false, wentUp_ = false;
    std::array<KeyState, kKeyCount> keys_{};
    std::string text_;
};

}  // namespace platform
