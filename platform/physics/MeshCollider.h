#pragma once
// Collision with a triangle mesh (the same MeshData the renderer draws). Convex meshes use their
// hull and may move freely; a non-convex mesh is for static or kinematic objects only, and on a
// dynamic body falls back to its hull.
#include <memory>

#include "platform/content/MeshData.h"
#include "platform/content/NamedRef.h"
#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<const MeshData> value);
    bool convex() const { return convex_; }
    void convex(bool value);

    void Reflect(FieldVisitor& v) override;

protected:
    void Create() override;
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

private:
    AssetRef<MeshData> meshName_;
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
    mutable std::shared_ptr<void> triangles_;  // the Bullet view of the mesh, shared by its shapes
};

}  // namespace platform
