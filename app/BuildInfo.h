#pragma once

namespace gyre {

// The version the executable reports in its usage text and run report.
const char* Version();

}  // namespace gyre
