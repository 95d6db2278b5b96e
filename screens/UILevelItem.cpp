/*
 * Switches the marker's picture between two sprites, which it passes to the image by name.
 */
#include "screens/UILevelItem.h"

#include "platform/content/ComponentRegistry.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UILevelItem>("UILevelItem");
}

void UILevelItem::Reflect(platform::FieldVisitor& v) {
    v.Field("image", image);
    v.Field("noPassSprite", noPassSprite);
    v.Field("passSprite", passSprite);
}

// The passed state is not stored; only the picture shows it.
void UILevelItem::IsPass(bool passed) {
    if (platform::ui::Image* shown = image.get()) shown->SetSprite(passed ? passSprite.name : noPassSprite.name);
}

}  // namespace gyre
