#include "platform/input/Input.h"

namespace platform {

Input& Input::Current() {
    static Input input;
    return input;
}

void Input::Reset() { Current() = Input(); }

void Input::BeginFrame() {
    wentDown_ = wentUp_ = false;
    for (KeyState& key : keys_) key.wentDown = key.wentUp = false;
    text_.clear();  // keeps its capacity: no allocation per frame once warm
}

void Input::Push(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            if (event.position) pointer_ = *event.position;
            // A second down while held (another finger) is not a new press.
            if (!held_) held_ = wentDown_ = true;
            break;
        case InputEventType::PointerUp:
            if (event.position) pointer_ = *event.position;
            if (held_) {
                held_ = false;
                wentUp_ = true;
            }
            break;
        case InputEventType::PointerMove:
            if (event.position) pointer_ = *event.position;
            break;
        case InputEventType::KeyDown: {
            KeyState& key = keys_[Index(event.key)];
            // Auto-repeat sends downs while held; only the first is an edge.
            if (!key.held) key.held = key.wentDown = true;
            break;
        }
        case InputEventType::KeyUp: {
            KeyState& key = keys_[Index(event.key)];
            if (key.held) {
                key.held = false;
                key.wentUp = true;
            }
            break;
        }
        case InputEventType::Text:
            text_ += event.text;
            break;
    }
}

}  // namespace platform

