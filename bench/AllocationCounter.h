#pragma once
// Counts heap allocations made by the whole benchmark program (global operator new is replaced).
#include <cstdint>

namespace gyre::bench {

std::uint64_t AllocationCount();

}  // namespace gyre::bench
