#include "screens/UIMapArea.h"

#include <string>

#include "platform/content/ComponentRegistry.h"
#include "progress/LevelManager.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIMapArea>("UIMapArea");

constexpr float kImageAlpha = 100.0f / 255.0f;
const platform::Color kCurrent{1, 0, 0, 1};
const platform::Color kPassed{0, 1, 0, 1};
}  // namespace

void UIMapArea::Reflect(platform::FieldVisitor& v) {
    v.Field("level", level);
    v.Field("areaImage", areaImage);
    v.Field("areaText", areaText);
}

// Areas ahead keep the colours the scene gave them. A marker whose scene left its number empty
// shows the area it stands for.
void UIMapArea::Start() {
    const int current = LevelManager::currentLevelIndex();
    if (platform::ui::Text* text = areaText.get(); text && text->Value().empty()) {
        text->Value(std::to_string(level + 1));
    }
    if (level > current) return;
    const platform::Color colour = level == current ? kCurrent : kPassed;
    if (platform::ui::Text* text = areaText.get()) text->color = colour;
    if (platform::ui::Image* image = areaImage.get()) image->color = {colour.r, colour.g, colour.b, kImageAlpha};
}

}  // namespace gyre
