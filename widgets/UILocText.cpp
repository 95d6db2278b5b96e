/*
 * Fills an empty label once, at creation; a later change of term has no effect here, and an empty
 * term leaves the label untouched.
 */
#include "widgets/UILocText.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "progress/TextUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILocText>("UILocText");
}

void UILocText::Reflect(platform::FieldVisitor& v) { v.Field("term", term); }

void UILocText::Create() {
    auto* label = Get<platform::ui::Text>();
    if (label && label->Value().empty() && !term.empty()) label->Value(TextUtils::Loc(term));
}

}  // namespace gyre
