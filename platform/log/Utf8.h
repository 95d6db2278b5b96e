#pragma once
// Text from outside (file contents quoted in errors, names) may hold bytes that are not UTF-8;
// the log, the run report and JSON writers need valid UTF-8.
#include <string>
#include <string_view>

namespace platform {

// The text with every byte that is not part of a well-formed UTF-8 sequence written as "\xNN".
std::string ValidUtf8(std::string_view text);

}  // namespace platform
