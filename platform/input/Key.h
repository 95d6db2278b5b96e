#pragma once
// Keys the game reads. Escape is the device's back key.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class Key {
    Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Num9) + 1;

// The name used in content and scripts: "Escape", "Space", "A", "Num0", ...
std::string_view KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);

}  // namespace platform
