/*
 * Looks up the term once, in Create, so a later change of `term` does not reach the label; an
 * object without a label is left alone.
 */
#include "screens/UITextLoc.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "progress/TextUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UITextLoc>("UITextLoc");
}

void UITextLoc::Reflect(platform::FieldVisitor& v) { v.Field("term", term); }

void UITextLoc::Create() {
    if (auto* label = Get<platform::ui::Text>()) label->Value(TextUtils::Loc(term));
}

}  // namespace gyre
