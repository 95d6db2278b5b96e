#pragma once
// The kinds of haptic feedback a phone offers. None gives no feedback.
#include <optional>
#include <string_view>

namespace platform {

enum class HapticType {
    None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact,
};

// The name used in content: "None", "Selection", ..., "SoftImpact".
std::string_view HapticTypeName(HapticType type);
std::optional<HapticType> ParseHapticType(std::string_view name);

}  // namespace platform
