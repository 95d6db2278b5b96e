/*
 * Maps each haptic kind to the text that content uses for it.
 */
#pragma once
// Haptic feedback kinds by their content names, so templates can pick a button's feedback.
#include <array>

#include "platform/content/FieldVisitor.h"
#include "platform/haptics/HapticType.h"

// A full specialization must be declared before the first use that would instantiate the general
// template, so code that reflects a HapticType needs this header first.
template <>
struct platform::EnumNames<platform::HapticType> {
    using H = platform::HapticType;
    // The size must follow the list: an eleventh row does not compile until 10 is raised. Content
    // stores these spellings, so renaming one breaks templates that use it.
    static constexpr std::array<EnumEntry, 10> entries{{{"None", int(H::None)},
                                                        {"Selection", int(H::Selection)},
                                                        {"Success", int(H::Success)},
                                                        {"Warning", int(H::Warning)},
                                                        {"Failure", int(H::Failure)},
                                                        {"LightImpact", int(H::LightImpact)},
                                                        {"MediumImpact", int(H::MediumImpact)},
                                                        {"HeavyImpact", int(H::HeavyImpact)},
                                                        {"RigidImpact", int(H::RigidImpact)},
                                                        {"SoftImpact", int(H::SoftImpact)}}};
};
