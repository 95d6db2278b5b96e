#pragma once
// A flat ring in the object's horizontal plane, drawn by the line renderer beside it and redrawn
// whenever a property changes or the component is enabled.
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class FXLineRendererCircle : public platform::Component {
public:
    int vertexCount = 40;
    float lineWidth = 0.2f;
    float radius = 2;
    platform::Ref<platform::LineRenderer> lineRenderer;

    int VertexCount() const { return vertexCount; }
    void VertexCount(int value);
    float LineWitdh() const { return lineWidth; }
    void LineWitdh(float value);
    float Radius() const { return radius; }
    void Radius(float value);

    void Redraw();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void OnActivate() override;

private:
    platform::LineRenderer* Line();
};

}  // namespace gyre
