#pragma once
// Sizes its rectangle to its content: the preferred size of its layout or graphic (a text
// label's measured text), per axis.
#include "platform/content/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Reflect(FieldVisitor& v) override;
    void Fit(RectTransform& rect);

protected:
    void Create() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::FitMode> {
    using F = platform::ui::FitMode;
    static constexpr std::array<EnumEntry, 2> entries{
        {{"Unconstrained", int(F::Unconstrained)}, {"PreferredSize", int(F::PreferredSize)}}};
};
