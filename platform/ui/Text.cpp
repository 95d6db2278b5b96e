/*
 * Draws a label as one textured quad per visible glyph, plus an optional caret. Layout keeps the
 * last TextLayout together with the text and settings it was built from, and rebuilds only when
 * one of them differs. Populate takes positions from that layout in canvas units and glyph bitmaps
 * from the shared fonts in pixels, and converts between the two. PreferredSize measures separately
 * and leaves the kept layout alone.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Fonts.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Text>("Text");

// Has to compare every setting that Layout fills in; one left out would let a change to it go
// unnoticed. The box is included, so resizing the rectangle causes a new layout.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.box == b.box;
}
}  // namespace

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("lineSpacing", lineSpacing);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
}

const TextLayout& Text::Layout() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = wrap;
    s.box = rectTransform().size();
    if (!Same(s, laidOut_) || laidOutText_ != text) {
        layout_.Build(text, s);
        laidOut_ = s;
        laidOutText_ = text;  // keeps its capacity: no allocation once it has grown
    }
    return layout_;
}

Vec2 Text::PreferredSize(const RectTransform& rect) const {
    // A maximum width of 0 turns wrapping off; line breaks in the text still count.
    const Vec2 unwrapped = TextLayout::Measure(text, fontSize, 0, lineSpacing);
    if (!wrap || rect.size().x <= 0 || unwrapped.x <= rect.size().x) return unwrapped;
    // The width stays the unwrapped one: text 300 wide in a rectangle of 120 reports 300, with the
    // height of its lines wrapped at 120.
    return {unwrapped.x, TextLayout::Measure(text, fontSize, rect.size().x, lineSpacing).y};
}

void Text::Populate(DrawContext& context, const RectTransform& rect) {
    const TextLayout& layout = Layout();
    const UiRect r = rect.rect();
    const std::uint32_t rgba = context.Pack(drawColor());
    Fonts& fonts = Fonts::Shared();
    // Glyphs are rasterised for the canvas scale; an element scaled on top stretches them.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * context.canvas().scaleFactor())));
    // Makes up for the rounding of pixelSize: size 15 at scale 1.5 is 22.5, rasterised at 23, so a
    // glyph pixel covers 15 / 23 of a unit.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const float stretch = context.pixelsPerUnit() * unitsPerPixel;  // screen pixels per glyph pixel
    const platform::Image& atlas = fonts.atlas();
    // With a zero top byte in the packed colour the glyphs are skipped; the caret has its own
    // colour and is still drawn.
    if ((rgba >> 24) != 0) {
        for (const PlacedGlyph& g : layout.glyphs()) {
            const GlyphBitmap& b = fonts.Bitmap(g.codePoint, pixelSize);
            if (b.width <= 0) continue;
            // Layout positions count from the box's bottom left corner, while the rectangle's
            // coordinates count from its pivot.
            const Vec2 pen = r.min() + g.pen;
            if (context.axisAligned()) {
                // Whole pixels keep small text sharp.
                Vec2 topLeft = context.ToScreen(pen + Vec2(b.left, b.top) * unitsPerPixel);
                // Only the corner is rounded; the extent keeps its exact size.
                topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
                const Vec2 extent = Vec2(b.width, b.height) * stretch;
                context.ScreenQuad(topLeft, topLeft + extent, b.uvMin, b.uvMax, rgba, &atlas);
            } else {
                // Local y points up, so the bitmap's lower edge is its top less its height.
                const Vec2 min = pen + Vec2(b.left, b.top - b.height) * unitsPerPixel;
                const Vec2 max = pen + Vec2(b.left + b.width, b.top) * unitsPerPixel;
                context.Quad(min, max, b.uvMin, b.uvMax, rgba, &atlas);
            }
        }
    }
    if (caretIndex_ >= 0) {
        // The index counts code points, not bytes, and one past the end lands after the last
        // character.
        const Vec2 at = r.min() + layout.CaretPosition(static_cast<std::size_t>(caretIndex_));
        const Vec2 min{at.x, at.y + fonts.descender() * fontSize};
        const Vec2 max{at.x + caretWidth_, at.y + fonts.ascender() * fontSize};
        context.Quad(min, max, {0, 0}, {1, 1}, context.Pack(caretColor_), nullptr);
    }
}

}  // namespace platform::ui
