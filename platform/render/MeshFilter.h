#pragma once
// Holds the mesh of its object: a built-in shape or a mesh from content ("mesh:NAME").
// mesh() gives the object its own copy on first use, so changing it leaves other users alone.
#include <memory>
#include <string>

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
    // What shared_ was made from; a changed primitive or asset name is looked up again.
    mutable bool resolved_ = false;
    mutable PrimitiveType resolvedPrimitive_ = PrimitiveType::None;
    mutable std::string resolvedAsset_;
    bool explicit_ = false;  // given in code, or made our own: kept whatever the fields say
    std::shared_ptr<Mesh> own_;
};

}  // namespace platform
