#pragma once
// A UI text label: UTF-8 text (Chinese included) at a font size in canvas units, a colour,
// nine-way alignment and word wrapping inside its rectangle. Text never shrinks to fit (no best
// fit); it runs out of its rectangle instead. The layout is redone only when something it
// depends on changes.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;

    const std::string& Value() const { return text; }
    void Value(std::string_view value) { text.assign(value); }

    void Reflect(FieldVisitor& v) override;
    void Populate(DrawContext& context, const RectTransform& rect) override;
    // Unwrapped width, and the height at the rectangle's width when wrapping.
    Vec2 PreferredSize(const RectTransform& rect) const override;

    // The layout for the rectangle's current size (made when out of date).
    const TextLayout& Layout() const;
    // A caret before the code point `index` (input fields), or none with a negative index.
    void Caret(int index, Color caretColor, float width = 2) {
        caretIndex_ = index;
        caretColor_ = caretColor;
        caretWidth_ = width;
    }
    // Makes the next draw lay the text out again even if nothing changed (benchmarks).
    void Invalidate() { laidOut_.fontSize = -1; }

private:
    mutable TextLayout layout_;
    mutable std::string laidOutText_;
    mutable TextSettings laidOut_{-1};
    int caretIndex_ = -1;
    Color caretColor_{0, 0, 0, 1};
    float caretWidth_ = 2;
};

}  // namespace platform::ui
