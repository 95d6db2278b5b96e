#pragma once
// The five outputs a sound record can play into; the audio centre maps each to a mixer group.
#include <array>
#include <cstdint>

#include "platform/content/FieldVisitor.h"

namespace gyre {

enum class MixerGroup : std::int32_t { SoundFX = 0, Music = 1, UI = 2, Env = 3, OverlayMusic = 4 };

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::MixerGroup> {
    static constexpr std::array<EnumEntry, 5> entries{
        {{"SoundFX", 0}, {"Music", 1}, {"UI", 2}, {"Env", 3}, {"OverlayMusic", 4}}};
};
