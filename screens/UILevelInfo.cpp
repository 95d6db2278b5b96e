/*
 * Fills the two labels and then starts the fade, skipping whichever of the three is missing.
 */
#include "screens/UILevelInfo.h"

#include "platform/content/ComponentRegistry.h"
#include "tween/TweenAlpha.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILevelInfo>("UILevelInfo");
}

void UILevelInfo::Reflect(platform::FieldVisitor& v) {
    v.Field("textName", textName);
    v.Field("textNum", textNum);
}

void UILevelInfo::Show(std::string_view name, std::string_view num) {
    if (platform::ui::Text* t = textName.get()) t->Value(name);
    if (platform::ui::Text* t = textNum.get()) t->Value(num);
    // Comes after both texts are set, so the new wording is in place when the fade begins.
    if (TweenAlpha* fade = Get<TweenAlpha>()) fade->ForceIn();
}

}  // namespace gyre
