#pragma once
// Marks an object's colliders (its own and its children's) as ground for the navigation mesh, or,
// with `walkable` off, as obstacles that agents go around. The mesh is built from every source of
// the scene when it is first needed after the sources change (so, once a scene has loaded). The
// ground is taken as it stands then: moving a source later changes nothing until NavMesh::Build.
// Spheres and capsules count as the boxes around them.
#include "platform/scene/Component.h"

namespace platform {

class NavMesh;

class NavMeshSource : public Component {
public:
    bool walkable() const { return walkable_; }
    void walkable(bool value);

    void Reflect(FieldVisitor& v) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavMesh;
    bool walkable_ = true;
    NavMesh* navMesh_ = nullptr;
};

}  // namespace platform
