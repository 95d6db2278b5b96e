#pragma once
// The navigation mesh of one world, built with Recast from its NavMeshSource objects, and the
// crowd of agents walking on it (DetourCrowd), moved once per frame after Update. Made on first
// use: `world.Service<NavMesh>()`.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/World.h"

namespace platform {

class DebugDraw;
class NavMeshAgent;
class NavMeshSource;

struct NavMeshSettings {
    float agentRadius = 0.5f;  // the ground is shrunk by this much from walls and edges
    float agentHeight = 2;
    float maxClimb = 0.4f;  // steps up to this height can be walked
    float maxSlope = 45;    // degrees
    float cellSize = 0.2f;  // horizontal detail; grows for very large grounds
    float cellHeight = 0.1f;
};

class NavMesh : public FrameSystem {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }
    void settings(const NavMeshSettings& value);

    // Builds now from the current sources (it also happens by itself when they change). False when
    // there is nothing walkable.
    bool Build();
    bool IsBuilt() const;
    // The point of the mesh nearest `point` no farther than `maxDistance`, or none.
    std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);

    // The mesh's polygon edges, blue.
    void DrawMesh(DebugDraw& draw);

    void Run(World& world, float seconds) override;

private:
    friend class NavMeshSource;
    friend class NavMeshAgent;
    struct Impl;

    void Join(NavMeshSource& source);
    void Leave(NavMeshSource& source);
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    void EnsureBuilt();
    void Place(NavMeshAgent& agent);

    World& world_;
    NavMeshSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshSource*> sources_;
    std::vector<NavMeshAgent*> agents_;
    bool dirty_ = false;
};

}  // namespace platform
