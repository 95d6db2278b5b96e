#pragma once
// A highlight around the silhouette of its object and its children's mesh renderers: a band of
// `width` screen pixels in `color`, drawn over the scene while the component is enabled.
#include "platform/content/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Outline : public Component {
public:
    static constexpr float kMaxWidth = 16;

    Color color{1, 0.85f, 0.2f, 1};
    float width = 3;  // pixels, up to kMaxWidth

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace platform
