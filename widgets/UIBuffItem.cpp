/*
 * Registers the buff icon and puts the buff's sprite on its image.
 */
#include "widgets/UIBuffItem.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/BuffData.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<UIBuffItem>("UIBuffItem");
}

void UIBuffItem::Reflect(platform::FieldVisitor& v) { v.Field("buffImage", buffImage); }

void UIBuffItem::buffData(const BuffData* buff) {
    _buffData = buff;
    // A null buff is stored, but the image keeps its last picture.
    if (auto* image = buffImage.get(); image && buff) image->SetSprite(buff->sprite);
}

}  // namespace gyre
