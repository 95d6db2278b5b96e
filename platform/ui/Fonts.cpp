/*
 * Locates the font families, opens them with FreeType, and serves glyph metrics and bitmaps from
 * two caches. Metrics picks the face for a code point and keeps the choice; Bitmap uses that face
 * to rasterise the glyph at one pixel size into the shared atlas. When the atlas is full, the
 * bitmap cache and the pixels are dropped together and generation moves on, so a caller that
 * stores uv coordinates has to compare generations. Metrics do not depend on the atlas and
 * survive.
 */
#include "platform/ui/Fonts.h"

#include "platform/ui/CompatibilityGlyphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/log/Log.h"

namespace platform::ui {
namespace {

constexpr int kAtlasSize = 2048;
// Empty pixels on each side of a glyph, so linear filtering does not pick up its neighbours.
constexpr int kPadding = 1;
constexpr const char* kFamilies[] = {"DejaVu Sans", "WenQuanYi Micro Hei"};

struct Face {
    FT_Face face = nullptr;
    std::string family;
    int pixelSize = 0;  // the size last set
};

bool SameFamily(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    }
    // True only when both names ended together, so "DejaVu Sans" does not match "DejaVu Sans
    // Mono".
    return *a == *b;
}

// The file and face index fontconfig gives for a family; empty when only a stand-in matches.
bool FindFamily(const char* family, std::string& file, int& index) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    FcChar8* found = nullptr;
    // Fontconfig answers with its nearest font even when the family is absent, so the name it
    // found is compared with the one asked for.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
              FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
              SameFamily(reinterpret_cast<const char*>(found), family);
    if (ok) {
        // The path belongs to the match pattern, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

struct Fonts::Impl {
    FT_Library library = nullptr;
    std::vector<Face> faces;
    // Callers get references into these maps. Growth leaves such references valid, but clearing
    // bitmaps ends those to its entries.
    std::unordered_map<char32_t, GlyphMetrics> metrics;
    std::unordered_map<std::uint64_t, GlyphBitmap> bitmaps;
    platform::Image atlas;
    std::uint64_t generation = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    // Fallback line metrics, in em, for when no face opens.
    float ascender = 0.8f, descender = -0.2f, lineHeight = 1.2f;
    GlyphMetrics missing;
    GlyphBitmap empty;

    Impl() {
        metrics.reserve(1024);
        bitmaps.reserve(2048);
        atlas.filterLinear = true;
        atlas.Resize(kAtlasSize, kAtlasSize);
        ClearAtlas();
        if (FT_Init_FreeType(&library) != 0) {
            Log::Error("text: FreeType could not start; text will not be drawn");
            library = nullptr;
            return;
        }
        if (!FcInit()) Log::Error("text: fontconfig could not start");
        for (const char* family : kFamilies) {
            std::string file;
            int index = 0;
            if (!FindFamily(family, file, index)) {
                Log::Error(std::string("text: font \"") + family + "\" is not installed (fonts-dejavu-core, fonts-wqy-microhei)");
                // A skipped family leaves no gap: face indices count the opened faces, not the
                // entries of kFamilies.
                continue;
            }
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
                Log::Error("text: cannot open " + file);
                continue;
            }
            faces.push_back({face, family, 0});
        }
        FcFini();  // the files are found; fontconfig's tables are not needed any more
        if (faces.empty()) return;
        const FT_Face first = faces.front().face;
        // Font units divided by units per em give multiples of the font size: 1536 of 2048 units
        // is 0.75.
        const float em = static_cast<float>(first->units_per_EM);
        ascender = first->ascender / em;
        descender = first->descender / em;
        lineHeight = first->height / em;
        // Glyph 0 is the font's missing-glyph box. Code points that no face covers take its
        // advance and face 0, so they lay out at the width of the box that is drawn.
        missing.advance = Advance(0, 0);
        missing.face = 0;
    }

    ~Impl() {
        // Faces belong to the library, so they are released before it.
        for (Face& f : faces) FT_Done_Face(f.face);
        if (library) FT_Done_FreeType(library);
    }

    float Advance(int faceIndex, FT_UInt glyph) {
        FT_Face face = faces[faceIndex].face;
        // Unscaled loading gives the advance in font units, independent of the pixel size last set
        // on the face.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return 0.5f;
        return static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
    }

    void ClearAtlas() {
        std::fill(atlas.rgba.begin(), atlas.rgba.end(), std::uint8_t{0});
        // Transparent white instead of transparent black: only alpha carries the glyph's coverage,
        // so filtering at its edges does not darken the text colour.
        for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
        shelfX = shelfY = shelfHeight = 0;
        ++atlas.version;
    }

    // Room for a w × h bitmap in the atlas; false when the atlas is full.
    bool Place(int w, int h, int& x, int& y) {
        // A bitmap wider or taller than the atlas would not fit even after clearing.
        if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return false;
        // Glyphs fill shelves from left to right, each as high as its tallest glyph. A 30 × 40
        // bitmap takes 32 × 42 with padding, so 64 of them fill one shelf and the next begins at y
        // 42.
        if (shelfX + w + 2 * kPadding > kAtlasSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h + 2 * kPadding > kAtlasSize) return false;
        x = shelfX + kPadding;
        y = shelfY + kPadding;
        shelfX += w + 2 * kPadding;
        shelfHeight = std::max(shelfHeight, h + 2 * kPadding);
        return true;
    }

    GlyphBitmap Rasterise(const GlyphMetrics& m, char32_t cp, int pixelSize) {
        GlyphBitmap out;
        // Every early return hands back a zero-sized bitmap, which Bitmap caches like any other,
        // so a failure is not retried for each use.
        if (m.face < 0 || m.face >= static_cast<int>(faces.size())) return out;
        Face& f = faces[m.face];
        // The size is state of the FreeType face; remembering it saves setting it again for runs
        // of text at one size.
        if (f.pixelSize != pixelSize) {
            FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
            f.pixelSize = pixelSize;
        }
        FT_UInt index = FT_Get_Char_Index(f.face, cp);
        // The character's own glyph comes before its equivalent, as in Metrics. If both are absent
        // the index stays 0 and the missing-glyph box is drawn.
        if (index == 0 && CompatibilityEquivalent(cp) != 0) index = FT_Get_Char_Index(f.face, CompatibilityEquivalent(cp));
        if (FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
        const FT_GlyphSlot slot = f.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        // Spaces end here, before Place, and take no atlas room; their width comes from the
        // metrics.
        if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            // Full: start again. Glyphs already handed out this frame may show wrong for one frame.
            bitmaps.clear();
            ClearAtlas();
            ++generation;
            if (!Place(w, h, x, y)) return out;
        }
        for (int row = 0; row < h; ++row) {
            // Rows are pitch bytes apart, which can differ from the bitmap's width.
            const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
            for (int col = 0; col < w; ++col) atlas.Pixel(x + col, y + row)[3] = src[col];
        }
        ++atlas.version;
        out.left = static_cast<float>(slot->bitmap_left);
        out.top = static_cast<float>(slot->bitmap_top);
        out.width = static_cast<float>(w);
        out.height = static_cast<float>(h);
        // The uv range covers the glyph without its padding, as a fraction of the atlas: x 512
        // becomes 0.25.
        out.uvMin = Vec2(x, y) / float(kAtlasSize);
        out.uvMax = Vec2(x + w, y + h) / float(kAtlasSize);
        return out;
    }
};

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
Fonts::~Fonts() = default;

bool Fonts::available() const { return !impl_->faces.empty(); }
int Fonts::faceCount() const { return static_cast<int>(impl_->faces.size()); }
std::string Fonts::faceFamily(int face) const {
    return face >= 0 && face < faceCount() ? impl_->faces[face].family : std::string();
}

const GlyphMetrics& Fonts::Metrics(char32_t cp) {
    Impl& d = *impl_;
    if (const auto it = d.metrics.find(cp); it != d.metrics.end()) return it->second;
    GlyphMetrics m;
    if (d.faces.empty()) {
        m.advance = 0.5f;
    } else {
        m = d.missing;
        // The character's own glyph in the first face that has one, else its compatibility equivalent's.
        bool found = false;
        for (const char32_t wanted : {cp, CompatibilityEquivalent(cp)}) {
            // All faces are tried for the character itself before any is tried for the equivalent,
            // so its own glyph in the second face wins over an equivalent in the first. A wanted
            // of 0 means there is no equivalent.
            for (int i = 0; i < static_cast<int>(d.faces.size()) && wanted != 0 && !found; ++i) {
                if (const FT_UInt glyph = FT_Get_Char_Index(d.faces[i].face, wanted); glyph != 0) {
                    m.face = i;
                    m.advance = d.Advance(i, glyph);
                    found = true;
                }
            }
        }
    }
    // Misses are stored too, so an uncovered character searches the faces only once.
    return d.metrics.emplace(cp, m).first->second;
}

const GlyphBitmap& Fonts::Bitmap(char32_t cp, int pixelSize) {
    Impl& d = *impl_;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Code points fit in 21 bits, so the size can sit above them without overlap: 65 at 32 pixels
    // gives 32 * 2097152 + 65.
    const std::uint64_t key = static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(pixelSize) << 21);
    if (const auto it = d.bitmaps.find(key); it != d.bitmaps.end()) return it->second;
    const GlyphMetrics& m = Metrics(cp);
    GlyphBitmap made = d.Rasterise(m, cp, pixelSize);
    // Inserted after rasterising, which may clear this map; the new entry therefore survives. The
    // returned reference holds until a later call clears the map again.
    return d.bitmaps.emplace(key, made).first->second;
}

float Fonts::ascender() const { return impl_->ascender; }
float Fonts::descender() const { return impl_->descender; }
float Fonts::lineHeight() const { return impl_->lineHeight; }
const platform::Image& Fonts::atlas() const { return impl_->atlas; }
std::uint64_t Fonts::generation() const { return impl_->generation; }

}  // namespace platform::ui
