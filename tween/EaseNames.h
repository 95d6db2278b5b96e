#pragma once
// Ease kinds by their content names ("OutCubic"), so tween fields read and validate like any enum.
#include <array>

#include "platform/content/FieldVisitor.h"
#include "platform/tween/Ease.h"

template <>
struct platform::EnumNames<platform::Ease> {
    static constexpr std::array<EnumEntry, kEaseCount> entries = [] {
        std::array<EnumEntry, kEaseCount> out{};
        for (std::size_t i = 0; i < kEaseCount; ++i) out[i] = EnumEntry{kEaseNames[i], static_cast<int>(i)};
        return out;
    }();
};
