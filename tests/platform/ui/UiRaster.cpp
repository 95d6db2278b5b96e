/*
 * Draws a UI draw list into an image in software, so tests can look at pixels without a graphics
 * device. Triangles are filled in list order, with clipping, nearest-texel sampling and alpha
 * blending over what is already there. CountPixels then examines such a picture, and WritePng
 * saves one through small checksum and chunk helpers, with no compression library. Colours packed
 * in 32 bits have red in the low byte throughout.
 */
#include "UiRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace gyre::testing {
namespace {

using platform::Vec2;
using platform::Vec4;

Vec4 Unpack(std::uint32_t c) {
    return Vec4(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, (c >> 24) & 0xff) / 255.0f;
}

// With no texture, or an empty one, the sample is white, so the vertex colour passes through
// unchanged. Otherwise the nearest texel is taken: at width 4, u = 0.5 reads column 2, and u = 1
// would give 4 and is held to 3.
Vec4 Sample(const platform::Image* texture, Vec2 uv) {
    if (!texture || texture->width == 0) return Vec4(1);
    const int x = std::clamp(static_cast<int>(uv.x * texture->width), 0, texture->width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * texture->height), 0, texture->height - 1);
    const std::uint8_t* p = texture->Pixel(x, y);
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies, and 0 means on it. For (0,0), (4,0), (0,4) it gives 16.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void Rasterise(const platform::UiDrawList& list, platform::Image& target) {
    for (const platform::UiDrawCommand& command : list.commands) {
        int clipX0 = 0, clipY0 = 0, clipX1 = target.width, clipY1 = target.height;
        // A clip width of 0 or less means no clipping, not an empty rectangle.
        if (command.clip.z > 0) {
            // Fractional clip edges widen to whole pixels: a left of 10.5 with a width of 4 covers
            // columns 10 to 14.
            clipX0 = std::max(clipX0, static_cast<int>(std::floor(command.clip.x)));
            clipY0 = std::max(clipY0, static_cast<int>(std::floor(command.clip.y)));
            clipX1 = std::min(clipX1, static_cast<int>(std::ceil(command.clip.x + command.clip.z)));
            clipY1 = std::min(clipY1, static_cast<int>(std::ceil(command.clip.y + command.clip.w)));
        }
        // One or two indices left over at the end of a command are ignored.
        for (std::uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3) {
            const platform::UiVertex* a = &list.vertices[list.indices[i]];
            const platform::UiVertex* b = &list.vertices[list.indices[i + 1]];
            const platform::UiVertex* c = &list.vertices[list.indices[i + 2]];
            float area = Edge(a->position, b->position, c->position);
            // A triangle without area covers nothing, and its area would be the divisor of the
            // weights below.
            if (std::fabs(area) < 1e-9f) continue;
            // Both windings are drawn. Swapping b and c makes the area positive, so inside always
            // means three values of at least 0, and the edge ownership test below can rely on one
            // direction of travel.
            if (area < 0) {
                std::swap(b, c);
                area = -area;
            }
            const Vec2 lo = glm::min(a->position, glm::min(b->position, c->position));
            const Vec2 hi = glm::max(a->position, glm::max(b->position, c->position));
            const int x0 = std::max(clipX0, static_cast<int>(std::floor(lo.x)));
            const int y0 = std::max(clipY0, static_cast<int>(std::floor(lo.y)));
            const int x1 = std::min(clipX1, static_cast<int>(std::ceil(hi.x)));
            const int y1 = std::min(clipY1, static_cast<int>(std::ceil(hi.y)));
            const Vec4 ca = Unpack(a->rgba), cb = Unpack(b->rgba), cc = Unpack(c->rgba);
            // A pixel centre on an edge shared by two triangles belongs to exactly one of them.
            const auto owns = [](Vec2 from, Vec2 to) {
                const Vec2 d = to - from;
                // Two triangles with the same winding run along their shared edge in opposite
                // directions, so this holds for just one of them. From (4,0) to (0,0) the edge is
                // owned, from (0,0) to (4,0) it is not. Without this rule, translucent quads would
                // blend twice along their diagonal.
                return d.y > 0 || (d.y == 0 && d.x < 0);
            };
            const bool ownA = owns(b->position, c->position), ownB = owns(c->position, a->position),
                       ownC = owns(a->position, b->position);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Vec2 p{x + 0.5f, y + 0.5f};
                    const float ea = Edge(b->position, c->position, p);
                    const float eb = Edge(c->position, a->position, p);
                    const float ec = Edge(a->position, b->position, p);
                    if (ea < 0 || eb < 0 || ec < 0) continue;
                    if ((ea == 0 && !ownA) || (eb == 0 && !ownB) || (ec == 0 && !ownC)) continue;
                    // Each value belongs to the corner opposite its edge, and the three add up to
                    // the area, so the weights add up to 1.
                    const float wa = ea / area, wb = eb / area, wc = ec / area;
                    const Vec2 uv = a->uv * wa + b->uv * wb + c->uv * wc;
                    const Vec4 color = (ca * wa + cb * wb + cc * wc) * Sample(command.texture, uv);
                    std::uint8_t* d = target.Pixel(x, y);
                    const float alpha = color.a;
                    for (int k = 0; k < 3; ++k) {
                        // The colour is not premultiplied, so it is scaled by alpha here. Red 1 at
                        // alpha 0.5 over black gives 127.5, stored as 128.
                        const float mixed = color[k] * alpha + (d[k] / 255.0f) * (1 - alpha);
                        d[k] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
                    }
                    const float outA = alpha + (d[3] / 255.0f) * (1 - alpha);
                    d[3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
                }
            }
        }
    }
    // Rises once per call, even if no pixel was touched.
    ++target.version;
}

// Starts from a fresh image filled with the clear colour, then draws over it; 0xff0000ff clears to
// opaque red.
platform::Image Rasterise(const platform::UiDrawList& list, int width, int height, std::uint32_t clearRgba) {
    platform::Image image;
    image.Resize(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        for (int k = 0; k < 4; ++k) image.rgba[i + k] = static_cast<std::uint8_t>(clearRgba >> (8 * k));
    }
    Rasterise(list, image);
    return image;
}

namespace {

// Table-driven CRC-32 with the reflected polynomial; the table is built on the first call. The
// result comes back without the final inversion, so it can be passed in again as crc to continue
// over more data, and the caller has to invert it at the end.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xffffffffu) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// High byte first, as PNG and the zlib checksum require.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the checksum covers the type and the data but not
    // the length. That is why start is taken after the length is written.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

}  // namespace

// Expects four bytes per pixel in rgba, rows packed without gaps. Returns false if the file can't
// be opened, written in full or closed.
bool WritePng(const platform::Image& image, const std::string& path) {
    std::vector<std::uint8_t> raw;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row);
    }
    // zlib stream of stored blocks.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 over the unpacked bytes. Taking the remainder at each step keeps both sums below
    // 65521, so they fit in 16 bits each when joined.
    std::uint32_t s1 = 1, s2 = 0;
    for (std::uint8_t b : raw) {
        s1 = (s1 + b) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465.
    // The test for at == 0 lets an empty image still write the one final block the stream needs.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xff));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated with its bits inverted: for n = 5 the four bytes are 05 00 fa ff.
        z.push_back(static_cast<std::uint8_t>(~n & 0xff));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
        if (last) break;
    }
    Put32(z, (s2 << 16) | s1);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    // Eight bits per channel, RGBA, then the standard compression and filter methods and no
    // interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing comes first in the condition so that the file is closed after a short write too; a
    // failure while flushing also counts.
    return std::fclose(f) == 0 && ok;
}

// The box excludes x1 and y1 and is cut to the image, so it may reach outside. Red, green and blue
// must each lie within the tolerance, and alpha is ignored: for 0x00ff00 and 60, a green of 195
// still counts.
int CountPixels(const platform::Image& image, int x0, int y0, int x1, int y1, std::uint32_t rgb, int tolerance) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            bool near = true;
            for (int k = 0; k < 3; ++k) near = near && std::abs(int(p[k]) - int((rgb >> (8 * k)) & 0xff)) <= tolerance;
            count += near;
        }
    }
    return count;
}

}  // namespace gyre::testing
