/*
 * Converts haptic types to the names used in content and back, through one table indexed by the
 * enum's value.
 */
#include "platform/haptics/HapticType.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

constexpr std::array<std::string_view, 10> kNames = {
    "None", "Selection", "Success", "Warning", "Failure",
    "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact",
};
// Stops the build when the table and the enum differ in length; SoftImpact must stay the last
// enumerator for this.
static_assert(kNames.size() == static_cast<std::size_t>(HapticType::SoftImpact) + 1);

}  // namespace

std::string_view HapticTypeName(HapticType type) { return kNames[static_cast<std::size_t>(type)]; }

std::optional<HapticType> ParseHapticType(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HapticType>(i);
    return std::nullopt;
}

}  // namespace platform
