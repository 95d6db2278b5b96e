/*
 * Turns an image's settings into textured or plain triangles. Populate packs the colour, stops
 * when nothing would be visible, asks CurrentSprite for the picture and then takes one of three
 * paths: a plain quad, nine slices or a partial fill. The rectangle's y runs upwards while image
 * rows run downwards, so each path has to flip v. A named sprite goes before the procedural shape,
 * and the last one loaded is cached by name.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/DrawContext.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Image>("Image");

// The corner radius, in sprite pixels, of the rounded rectangle drawn at this many pixels:
// one of a few sizes so that any radius looks smooth without a sprite per size.
int RadiusBucket(float pixels) {
    // Doubles from 4 until the request is covered, with 128 as the ceiling: 20 pixels give 32, 300
    // give 128.
    int r = 4;
    while (r < 128 && r < pixels) r *= 2;
    return r;
}

// Maps a point of the rectangle to its place in the picture, so a partial fill uncovers the
// picture instead of squeezing it. The bottom edge gets v 1 and the top edge v 0; a side of zero
// length maps to 0 before the blend, which avoids a division by zero.
struct UvMap {
    UiRect r;
    Vec2 uvTopLeft{0, 0}, uvBottomRight{1, 1};
    Vec2 operator()(Vec2 p) const {
        const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
        const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * tx, uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * ty};
    }
};

}  // namespace

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("shape", shape);
    v.Field("cornerRadius", cornerRadius);
    v.Field("ringWidth", ringWidth);
    v.Field("imageType", type);  // "type" names the component in content files
    v.Field("border", border);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillAmount", fillAmount);
}

const Sprite* Image::CurrentSprite(float pixelsPerUnit) const {
    if (!sprite.empty()) {
        // The name is noted before loading, so whatever Load returns is kept for that name and it
        // is not called again until the name changes.
        if (loadedName_ != sprite.name) {
            loadedName_ = sprite.name;
            loaded_ = Sprites::Load(sprite.name);
        }
        return loaded_.get();
    }
    switch (shape) {
        // The radius is scaled to pixels before choosing a size: 16 units at 2 pixels per unit ask
        // for 32.
        case ImageShape::RoundedRectangle: return &Sprites::RoundedRectangle(RadiusBucket(cornerRadius * pixelsPerUnit));
        case ImageShape::Circle: return &Sprites::Circle();
        case ImageShape::Ring: return &Sprites::Ring(ringWidth);
        case ImageShape::Gradient: return &Sprites::Gradient();
        case ImageShape::None: break;
    }
    return nullptr;
}

Vec2 Image::PreferredSize(const RectTransform& rect) const {
    // Only a named sprite brings its own size; shapes, plain colour and a sprite that comes back
    // null use the rectangle's.
    if (const Sprite* s = sprite.empty() ? nullptr : CurrentSprite()) return s->size();
    return rect.size();
}

UiRect Image::Fitted(UiRect r, const Sprite* s) const {
    if (!preserveAspect || !s || s->image.width <= 0 || s->image.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = static_cast<float>(s->image.width) / static_cast<float>(s->image.height);
    // The rectangle is wider than the picture, so height decides: a square picture in 200 by 100
    // becomes 100 by 100, moved right by 50. Otherwise width decides and the spare height is
    // split.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::Populate(DrawContext& context, const RectTransform& rect) {
    const std::uint32_t rgba = context.Pack(drawColor());
    if ((rgba >> 24) == 0) return;
    const Sprite* s = CurrentSprite(context.pixelsPerUnit());
    const UiRect r = rect.rect();
    // Filled is tested first, so a filled rounded rectangle is stretched as one picture and not
    // sliced. The sliced path gets the unfitted rectangle, so preserveAspect has no effect there.
    if (type == ImageType::Filled) {
        DrawFilled(context, Fitted(r, s), s, rgba);
    } else if (s && ((shape == ImageShape::RoundedRectangle && sprite.empty()) ||
                     (type == ImageType::Sliced && (s->border != Vec4(0) || border != Vec4(0))))) {
        DrawSliced(context, r, *s, rgba);
    } else {
        DrawSimple(context, Fitted(r, s), s, rgba);
    }
}

void Image::DrawSimple(DrawContext& c, UiRect r, const Sprite* s, std::uint32_t rgba) {
    c.Quad(r.min(), r.max(), {0, 0}, {1, 1}, rgba, s ? &s->image : nullptr);
}

void Image::DrawSliced(DrawContext& c, UiRect r, const Sprite& s, std::uint32_t rgba) {
    const bool rounded = shape == ImageShape::RoundedRectangle && sprite.empty();
    // A border stored with the sprite wins over the component's own, which serves only sprites
    // that have none.
    const Vec4 px = rounded || s.border != Vec4(0) ? s.border : border;  // left, bottom, right, top
    // Scales the generated sprite's border to the wanted radius: a border of 32 pixels with
    // cornerRadius 16 gives 0.5. PNG borders count one pixel as one canvas unit.
    const float unit = rounded && px.x > 0 ? cornerRadius / px.x : 1.0f;
    float left = px.x * unit, bottom = px.y * unit, right = px.z * unit, top = px.w * unit;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 become 20 each, which leaves no middle column.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = std::max(1, s.image.width), h = std::max(1, s.image.height);
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture cuts use the unscaled pixel border; scaling and shrinking change only where the
    // slices land, not which part of the picture they show.
    const std::array<float, 4> us{0, px.x / w, 1 - px.z / w, 1};
    const std::array<float, 4> vs{1, 1 - px.y / h, px.w / h, 0};  // image rows run downwards
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips slices without area, such as the outer ones when a border is zero.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            c.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, rgba, &s.image);
        }
    }
}

void Image::DrawFilled(DrawContext& c, UiRect r, const Sprite* s, std::uint32_t rgba) {
    // The field can be written directly, without the clamping setter, so the range is enforced
    // again here.
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    const platform::Image* texture = s ? &s->image : nullptr;
    const UvMap uv{r};
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        UiRect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            // With width 100 and amount 0.25 the part is 25 wide; origin 1 moves it right by 75 so
            // that it keeps the right edge.
            part.width = r.width * f;
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * f;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
        // These are the bottom left and top right corners, while Quad takes top left and bottom
        // right texture coordinates, hence the swapped v values below.
        const Vec2 a = uv(part.min()), b = uv(part.max());
        c.Quad(part.min(), part.max(), {a.x, b.y}, {b.x, a.y}, rgba, texture);
        return;
    }
    // Radial: sweep from the origin's edge around the centre, in the unit square, then stretch.
    static constexpr Vec2 kStart[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vec2 start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = f * 2 * kPi;
    // Rotates the start direction by the angle. A clockwise quarter turn from the bottom (0, -1)
    // gives (-1, 0), the left side; the other way gives the right side.
    const auto direction = [&](float a) {
        const float cs = std::cos(a), sn = std::sin(a);
        return fillClockwise ? Vec2{start.x * cs + start.y * sn, -start.x * sn + start.y * cs}
                             : Vec2{start.x * cs - start.y * sn, start.x * sn + start.y * cs};
    };
    // Pushes a direction out to the square's edge by making its larger coordinate 1 in size. A
    // rotated unit vector is never zero, so the division holds.
    const auto onEdge = [](Vec2 d) { return d / std::max(std::fabs(d.x), std::fabs(d.y)); };
    const auto toRect = [&](Vec2 p) { return Vec2{r.x + (p.x + 1) * 0.5f * r.width, r.y + (p.y + 1) * 0.5f * r.height}; };
    const Vec2 centre = toRect({0, 0});
    const std::uint32_t middle = c.Vertex(centre, uv(centre), rgba);
    Vec2 previous = toRect(onEdge(direction(0)));
    std::uint32_t previousIndex = c.Vertex(previous, uv(previous), rgba);
    // Adds one triangle of a fan around the shared centre vertex and remembers its rim point for
    // the next.
    const auto step = [&](float angle) {
        const Vec2 p = toRect(onEdge(direction(angle)));
        const std::uint32_t index = c.Vertex(p, uv(p), rgba);
        c.Triangle(middle, previousIndex, index, texture);
        previousIndex = index;
    };
    for (int k = 0; k < 4; ++k) {
        // The start is the middle of a side, so corners come at 45, 135, 225 and 315 degrees. The
        // rim needs a point at each corner it passes, or a triangle would cut that corner off.
        // Half a fill passes two corners and ends at 180 degrees: three triangles.
        const float corner = kPi * 0.25f + kPi * 0.5f * static_cast<float>(k);
        // A corner exactly at the end is left to the last step, which avoids a triangle without
        // area.
        if (corner < sweep) step(corner);
    }
    step(sweep);
}

}  // namespace platform::ui
