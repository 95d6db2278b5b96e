#pragma once
// One input happening, as the window or a script reports it.
#include "platform/input/Key.h"
#include "platform/math/Math.h"

#include <optional>
#include <string>

namespace platform {

enum class InputEventType { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pixels, origin top-left. Pointer down and move carry one; an up without one stays where it was.
    std::optional<Vec2> position;
    Key key = Key::Escape;  // key events only
    std::string text;       // text events only, UTF-8

    static InputEvent PointerDown(Vec2 at) { return {InputEventType::PointerDown, at, {}, {}}; }
    static InputEvent PointerUp(std::optional<Vec2> at = std::nullopt) { return {InputEventType::PointerUp, at, {}, {}}; }
    static InputEvent PointerMove(Vec2 to) { return {InputEventType::PointerMove, to, {}, {}}; }
    static InputEvent KeyDown(Key k) { return {InputEventType::KeyDown, std::nullopt, k, {}}; }
    static InputEvent KeyUp(Key k) { return {InputEventType::KeyUp, std::nullopt, k, {}}; }
    static InputEvent Text(std::string typed) { return {InputEventType::Text, std::nullopt, {}, std::move(typed)}; }
};

}  // namespace platform
