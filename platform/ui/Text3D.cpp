/*
 * Draws a label in world space by adding glyph quads to a list that carries the object's matrix.
 * While active, the component is registered with the world's UiOverlay service as a source, and
 * BuildUi produces the quads. The text is laid out twice in each build: once to learn the block's
 * size, then again in a box of that size so lines align within the block.
 */
#include "platform/ui/Text3D.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Fonts.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Text3D>("Text3D");
}

void Text3D::Reflect(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("color", color);
    v.Field("alignment", alignment);
    v.Field("width", width);
    v.Field("pixelSize", pixelSize);
}

void Text3D::OnActivate() {
    world().Service<UiOverlay>().Add(*this);
    registered_ = true;
}

void Text3D::OnDeactivate() {
    // The flag keeps Remove paired with an earlier Add.
    if (!registered_) return;
    registered_ = false;
    // FindService may give null, in which case there is no overlay to leave.
    if (UiOverlay* overlay = world().FindService<UiOverlay>()) overlay->Remove(*this);
}

void Text3D::BuildUi(UiFrame& frame, Vec2) {
    if (text.empty() || color.a <= 0) return;
    TextSettings s;
    s.fontSize = fontSize;
    // With no width, wrapping stays off in the second build too, so giving the box the measured
    // width cannot split a line.
    s.wrap = width > 0;
    s.box = {width, 0};
    s.alignment = TextAlignment::UpperLeft;
    layout_.Build(text, s);
    // Align the block about the origin, then each line within the block.
    const Vec2 size = layout_.size();
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    s.box = {width > 0 ? width : size.x, size.y};
    // A value of 0 to 2 is the top row of alignments; the box is exactly as high as the block, so
    // the row only matters for the origin below.
    s.alignment = static_cast<TextAlignment>(column);
    layout_.Build(text, s);
    // Moves the block about the object's origin: 4 wide and 2 high with column 1, row 0 starts at
    // (-2, -2), so it hangs below the origin and is centred across it.
    const Vec2 origin{-s.box.x * 0.5f * static_cast<float>(column), -s.box.y * (1.0f - 0.5f * static_cast<float>(row))};

    Fonts& fonts = Fonts::Shared();
    const std::uint32_t rgba = PackColor(color);
    // pixelSize changes sharpness, not size: 64 pixels at font size 1 are 1/64 unit each. It is a
    // divisor, so it must not be 0.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    UiDrawList& list = frame.NewWorldList(transform().localToWorldMatrix());
    const platform::Image* atlas = &fonts.atlas();
    for (const PlacedGlyph& g : layout_.glyphs()) {
        const GlyphBitmap& b = fonts.Bitmap(g.codePoint, pixelSize);
        if (b.width <= 0) continue;
        const Vec2 pen = origin + g.pen;
        const Vec2 min = pen + Vec2(b.left, b.top - b.height) * unitsPerPixel;
        const Vec2 max = pen + Vec2(b.left + b.width, b.top) * unitsPerPixel;
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        // Corners run counterclockwise from the bottom left. The atlas's v grows downwards, so the
        // lower corners take uvMax.y.
        list.vertices.push_back({min, {b.uvMin.x, b.uvMax.y}, rgba});
        list.vertices.push_back({{max.x, min.y}, b.uvMax, rgba});
        list.vertices.push_back({max, {b.uvMax.x, b.uvMin.y}, rgba});
        list.vertices.push_back({{min.x, max.y}, b.uvMin, rgba});
        // Two triangles share the diagonal; `first` shifts the indices to this glyph's own four
        // vertices.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    }
    // One command covers all the glyphs; text of only blank glyphs adds none.
    if (!list.indices.empty()) list.commands.push_back({atlas, 0, static_cast<std::uint32_t>(list.indices.size()), {0, 0, 0, 0}});
}

}  // namespace platform::ui
