/*
 * Turns a triangle mesh into a Bullet collision shape. Create loads the mesh by name unless one
 * was already set, and MakeShape then builds either a convex hull from its vertices or a triangle
 * shape that reads the mesh through a cached view. Shapes share ownership of the view, and the
 * view of the mesh, so older shapes stay readable after the mesh is replaced.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {
const auto registered = ComponentType<MeshCollider>("MeshCollider");

// Bullet reads the triangles in place from the shared mesh data.
struct TriangleView {
    std::shared_ptr<const MeshData> mesh;
    btTriangleIndexVertexArray array;
    explicit TriangleView(std::shared_ptr<const MeshData> data) : mesh(std::move(data)) {
        btIndexedMesh part;
        // Indices beyond the last full triple are left out: 7 indices give 2 triangles.
        part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
    }
};

// A non-convex mesh shape keeps the view it reads alive.
struct MeshShape : btBvhTriangleMeshShape {
    std::shared_ptr<TriangleView> view;
    // The base is built before the member, so it takes the array's address while v still holds the
    // view.
    explicit MeshShape(std::shared_ptr<TriangleView> v) : btBvhTriangleMeshShape(&v->array, true), view(std::move(v)) {}
};

}  // namespace

void MeshCollider::sharedMesh(std::shared_ptr<const MeshData> value) {
    mesh_ = std::move(value);
    // The view points into the old mesh's arrays; without this the next triangle shape would still
    // use them.
    triangles_.reset();
    ShapeChanged();
}

void MeshCollider::convex(bool value) {
    convex_ = value;
    ShapeChanged();
}

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("mesh", meshName_);
    v.Field("convex", convex_);
}

void MeshCollider::Create() {
    if (mesh_ || meshName_.empty()) return;
    auto loaded = MeshData::Load(meshName_.name);
    if (!loaded) {
        Log::Error(object().Path() + ": MeshCollider: " + loaded.error().Message());
        return;
    }
    mesh_ = loaded.value();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale) const {
    if (!mesh_ || mesh_->indices.size() < 3 || mesh_->Problem()) return nullptr;
    const Rigidbody* body = attachedRigidbody();
    // Without a body the triangles are kept; a body that is not kinematic gets the hull even when
    // convex_ is false.
    if (convex_ || (body && !body->isKinematic())) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds, worked out once after the last point.
        for (const Vec3& p : mesh_->vertices) hull->addPoint(btVector3(p.x, p.y, p.z), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
        return hull;
    }
    if (!triangles_) triangles_ = std::make_shared<TriangleView>(mesh_);
    auto shape = std::make_unique<MeshShape>(std::static_pointer_cast<TriangleView>(triangles_));
    shape->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    return shape;
}

}  // namespace platform
