#pragma once
// Holds the mesh of its object: a built-in shape or a mesh from content ("mesh:NAME").
// mesh() gives the object its own copy on first use, so changing it leaves other users alone.
#include <memory>

#include "platform/content/MeshData.h"
#include "platform/content/NamedRef.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter : public Component {
public:
    PrimitiveType primitive = PrimitiveType::None;
    AssetRef<MeshData> meshAsset;  // "mesh" in content; wins over the primitive

    void Reflect(FieldVisitor& v) override;

    const Mesh* sharedMesh() const;
    void sharedMesh(std::shared_ptr<const Mesh> mesh);
    Mesh& mesh();

protected:
    void Create() override;

private:
    void Resolve() const;
    mutable std::shared_ptr<const Mesh> shared_;
    mutable bool resolved_ = false;
    std::shared_ptr<Mesh> own_;
};

}  // namespace platform
