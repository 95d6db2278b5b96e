/*
 * Writes an RGBA image to a PNG through stb_image_write, whose implementation is compiled
 * privately into this source.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool WritePng(const Image& image, const std::string& path, std::string& why) {
    if (image.width <= 0 || image.height <= 0) {
        why = "there is no frame to write";
        return false;
    }
    // Four bytes per pixel in rows without padding, so `rgba` must hold width * height * 4 bytes.
    // stb returns 0 on failure.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
