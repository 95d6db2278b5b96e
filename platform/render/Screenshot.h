#pragma once
// Writes pixels to a PNG file.
#include <string>

#include "platform/render/Image.h"

namespace platform {

// False, with the reason, when the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& why);

}  // namespace platform
