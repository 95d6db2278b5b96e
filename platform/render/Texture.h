#pragma once
// Pictures from content/sprites/<name>.png for materials, sprites and particles, decoded once.
#include <memory>
#include <string>

#include "platform/content/LoadError.h"
#include "platform/render/Image.h"

namespace platform {

struct Texture {
    static constexpr const char* kAssetKind = "sprite";
    static constexpr int kMaxSide = 8192;  // pixels; larger pictures are refused

    // The decoded picture, shared; the error names the file.
    static Loaded<std::shared_ptr<const Image>> Load(const std::string& name);
    // A soft white disc (alpha falling to the rim): the default look of particles.
    static std::shared_ptr<const Image> SoftDisc();
};

}  // namespace platform
