#pragma once
// A UI image: a sprite from content/sprites/ or a procedural shape, tinted by its colour, drawn
// plain, as a nine-slice panel, or partly filled (horizontal, vertical or radial fill).
#include <memory>

#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

enum class ImageShape { None, RoundedRectangle, Circle, Ring, Gradient };
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;   // a PNG sprite; empty: the shape below, or plain colour
    ImageShape shape = ImageShape::None;
    float cornerRadius = 16;   // canvas units, rounded rectangles
    float ringWidth = 0.2f;    // share of the radius, rings
    ImageType type = ImageType::Simple;
    Vec4 border{0, 0, 0, 0};   // nine-slice border of a PNG sprite, pixels: left, bottom, right, top
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;

    float FillAmount() const { return fillAmount; }
    void FillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
    void SetSprite(const std::string& name) { sprite.name = name; }

    void Reflect(FieldVisitor& v) override;
    void Populate(DrawContext& context, const RectTransform& rect) override;
    Vec2 PreferredSize(const RectTransform& rect) const override;

    // The picture drawn (nullptr: plain colour); loads a PNG sprite on first use.
    const ui::Sprite* CurrentSprite(float pixelsPerUnit = 1) const;

private:
    void DrawSimple(DrawContext& c, UiRect r, const ui::Sprite* s, std::uint32_t rgba);
    void DrawSliced(DrawContext& c, UiRect r, const ui::Sprite& s, std::uint32_t rgba);
    void DrawFilled(DrawContext& c, UiRect r, const ui::Sprite* s, std::uint32_t rgba);
    UiRect Fitted(UiRect r, const ui::Sprite* s) const;

    mutable std::shared_ptr<const ui::Sprite> loaded_;
    mutable std::string loadedName_;
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::ImageShape> {
    using S = platform::ui::ImageShape;
    static constexpr std::array<EnumEntry, 5> entries{{{"None", int(S::None)},
                                                       {"RoundedRectangle", int(S::RoundedRectangle)},
                                                       {"Circle", int(S::Circle)},
                                                       {"Ring", int(S::Ring)},
                                                       {"Gradient", int(S::Gradient)}}};
};
template <>
struct platform::EnumNames<platform::ui::ImageType> {
    using T = platform::ui::ImageType;
    static constexpr std::array<EnumEntry, 3> entries{
        {{"Simple", int(T::Simple)}, {"Sliced", int(T::Sliced)}, {"Filled", int(T::Filled)}}};
};
template <>
struct platform::EnumNames<platform::ui::FillMethod> {
    using F = platform::ui::FillMethod;
    static constexpr std::array<EnumEntry, 3> entries{
        {{"Horizontal", int(F::Horizontal)}, {"Vertical", int(F::Vertical)}, {"Radial", int(F::Radial)}}};
};
