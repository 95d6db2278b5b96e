#pragma once
// The small icon of one buff the player holds, on the in-level page.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace gyre {

class BuffData;

class UIBuffItem : public platform::Component {
public:
    platform::Ref<platform::ui::Image> buffImage;
    const BuffData* _buffData = nullptr;

    const BuffData* buffData() const { return _buffData; }
    // Shows the buff's picture.
    void buffData(const BuffData* buff);

    void Reflect(platform::FieldVisitor& v) override;
};

}  // namespace gyre
