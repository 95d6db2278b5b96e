#pragma once
// The UI's typeface chain and its glyph atlas: Latin from DejaVu Sans, Chinese from WenQuanYi
// Micro Hei (found with fontconfig); a code point missing from one face comes from the next,
// and one missing from all of them shows the first face's missing-glyph box.
// Glyphs are rasterised once per pixel size into one atlas image that every text shares.
// Game thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Image.h"

namespace platform::ui {

struct GlyphMetrics {
    float advance = 0;   // in em (multiples of the font size)
    int face = -1;       // index in the chain; -1 when no face has it
};

struct GlyphBitmap {
    // Pixels relative to the pen on the baseline, y up: left edge, top edge, size.
    float left = 0, top = 0, width = 0, height = 0;
    Vec2 uvMin{0, 0}, uvMax{0, 0};
};

class Fonts {
public:
    static Fonts& Shared();
    ~Fonts();

    // Whether any face could be opened; without one, text lays out with a fixed advance and
    // draws nothing (the log says why).
    bool available() const;
    int faceCount() const;
    std::string faceFamily(int face) const;

    const GlyphMetrics& Metrics(char32_t codePoint);
    // The glyph drawn at `pixelSize` pixels per em. Empty glyphs (spaces) have zero size.
    const GlyphBitmap& Bitmap(char32_t codePoint, int pixelSize);

    // Line metrics of the first face, in em.
    float ascender() const;
    float descender() const;  // negative: below the baseline
    float lineHeight() const;

    const platform::Image& atlas() const;
    // Moves on whenever the atlas was cleared to make room (earlier glyph positions are void).
    std::uint64_t generation() const;

private:
    Fonts();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ui
