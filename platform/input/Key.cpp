/*
 * Converts keys to their content names and back by position in one table.
 */
#include "platform/input/Key.h"

#include <array>

namespace platform {
namespace {

// The order must follow the Key enum: "Num0" is entry 35 and Key::Num0 has value 35. An extra name
// fails to compile, but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Escape", "Space", "Enter", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
    "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
};

}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> ParseKey(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace platform
