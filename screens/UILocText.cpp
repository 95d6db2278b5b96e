/*
 * Looks the term up through TextUtils and writes the result to the Text on its own object, at
 * creation and on each Refresh.
 */
#include "screens/UILocText.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "progress/TextUtils.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILocText>("UILocText").Method("Refresh", &UILocText::Refresh);
}  // namespace

void UILocText::Reflect(platform::FieldVisitor& v) { v.Field("term", term); }

void UILocText::Create() { Refresh(); }

void UILocText::Refresh() {
    // Without a term the label keeps its wording.
    if (term.empty()) return;
    if (auto* text = Get<platform::ui::Text>()) text->Value(TextUtils::Loc(term));
}

}  // namespace gyre
