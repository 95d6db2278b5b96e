/*
 * Turns the colliders under the joined sources into a navigation mesh with Recast and Detour, and
 * walks the joined agents over it with a Detour crowd. Changes to sources or settings only mark
 * the mesh dirty; the next caller of EnsureBuilt pays for the rebuild. Build replaces mesh, query
 * and crowd together, and Run then places agents, sends their targets, advances the crowd and
 * copies the results to the transforms. An agent's crowdIndex_ is its slot in the current crowd,
 * with -1 for none, so it must be cleared whenever that crowd is dropped.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

// Slots in the crowd; addAgent returns -1 once they are taken.
constexpr int kMaxAgents = 256;
// The crowd is initialised for radii up to this, so Place clamps each agent's radius to it.
constexpr float kMaxAgentRadius = 4;
constexpr unsigned short kWalkFlag = 1;
// Smallest distance that counts as arrived, so an agent with a stopping distance of 0 need not hit
// its target exactly.
constexpr float kArrivalSlack = 0.1f;

// Triangle soup in world space, laid out as Recast reads it: three floats per vertex, three
// indices per triangle and one area per triangle. The area count therefore doubles as the triangle
// count.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;

    void Add(const Mat4& toWorld, const Vec3* points, std::size_t count, const std::uint32_t* indices,
             std::size_t indexCount, bool walkable) {
        // Indices arrive relative to their own shape and are shifted past the vertices already
        // stored: after one box of 8 corners, index 2 becomes 10.
        const int base = static_cast<int>(vertices.size() / 3);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 p = Vec3(toWorld * Vec4(points[i], 1));
            vertices.insert(vertices.end(), {p.x, p.y, p.z});
        }
        for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
            triangles.insert(triangles.end(),
                             {base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                              base + static_cast<int>(indices[i + 2])});
            // Unwalkable triangles are kept with a null area, not dropped: they still fill space
            // in the voxel grid and so block the ground they cover.
            areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }

    // A box of `size` around `centre` in the space `toWorld` maps from.
    void AddBox(const Mat4& toWorld, Vec3 centre, Vec3 size, bool walkable) {
        const Vec3 h = size * 0.5f;
        Vec3 corners[8];
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the side on each axis, bit 0 for x, bit 1 for y and bit 2 for
            // z: corner 5 is +x, -y, +z. The face table below depends on this numbering.
            corners[i] = centre + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        }
        static constexpr std::uint32_t faces[36] = {
            2, 6, 3, 3, 6, 7,  // top
            0, 1, 4, 1, 5, 4,  // bottom
            0, 2, 1, 1, 2, 3,  // -z
            4, 5, 6, 5, 7, 6,  // +z
            0, 4, 2, 2, 4, 6,  // -x
            1, 3, 5, 3, 7, 5,  // +x
        };
        Add(toWorld, corners, 8, faces, 36, walkable);
    }
};

// Adds one collider in world space. Spheres and capsules are approximated by their enclosing
// boxes, so their footprint is square. Other collider types, and mesh colliders with no mesh or
// with data that reports a problem, add nothing.
void CollectCollider(Geometry& geometry, const Collider& c, bool walkable) {
    const Mat4 toWorld = c.transform().localToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        geometry.AddBox(toWorld, box->center(), box->size(), walkable);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        geometry.AddBox(toWorld, sphere->center(), Vec3{sphere->radius() * 2}, walkable);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vec3 size{capsule->radius() * 2};
        // The direction value serves as the axis index into size. A capsule is at least as long as
        // its diameter: radius 0.5 and height 2 along y give a box of 1 x 2 x 1.
        size[static_cast<int>(capsule->direction())] = std::max(capsule->height(), capsule->radius() * 2);
        geometry.AddBox(toWorld, capsule->center(), size, walkable);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c); mesh && mesh->sharedMesh()) {
        const MeshData& data = *mesh->sharedMesh();
        if (data.Problem()) return;
        // The centre offset is applied first, in the collider's local space, so the object's
        // rotation and scale affect it as well.
        geometry.Add(toWorld * glm::translate(Mat4{1}, mesh->center()), data.vertices.data(), data.vertices.size(),
                     data.indices.data(), data.indices.size(), walkable);
    }
}

// Triangles steeper than the slope are not ground, whichever way they wind.
void MarkSteep(Geometry& geometry, float maxSlopeDegrees) {
    // The y part of a unit normal is the cosine of the slope. With a limit of 60 degrees minUp is
    // 0.5, so a 45 degree face (about 0.71) stays ground.
    const float minUp = std::cos(maxSlopeDegrees * kDeg2Rad);
    const float* v = geometry.vertices.data();
    for (std::size_t t = 0; t < geometry.areas.size(); ++t) {
        if (geometry.areas[t] == RC_NULL_AREA) continue;
        const int* tri = &geometry.triangles[t * 3];
        const Vec3 a{v[tri[0] * 3], v[tri[0] * 3 + 1], v[tri[0] * 3 + 2]};
        const Vec3 b{v[tri[1] * 3], v[tri[1] * 3 + 1], v[tri[1] * 3 + 2]};
        const Vec3 c{v[tri[2] * 3], v[tri[2] * 3 + 1], v[tri[2] * 3 + 2]};
        const Vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        // The negated comparison also catches a NaN length, and it comes first so that a triangle
        // without area never reaches the division.
        if (!(length > 0) || std::abs(n.y) / length < minUp) geometry.areas[t] = RC_NULL_AREA;
    }
}

// Stateless deleter that takes the library's own free function as a template argument. Recast and
// Detour objects come from matching alloc functions and must not go through delete.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

}  // namespace

// The Detour state. Query and crowd point into the mesh, so they are declared after it and are
// therefore destroyed before it. The three are either all set or all empty.
struct NavMesh::Impl {
    Owned<dtNavMesh, dtFreeNavMesh> mesh;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    Owned<dtCrowd, dtFreeCrowd> crowd;
    dtQueryFilter filter;

    // Looks for the closest polygon within a box of half-size extents around point. Detour can
    // report success and still leave ref at 0 when nothing lies in the box, hence both tests. On
    // failure nearest is left untouched; without a built mesh it fails at once.
    bool Nearest(Vec3 point, Vec3 extents, dtPolyRef& ref, Vec3& nearest) const {
        ref = 0;
        if (!query) return false;
        float at[3];
        const dtStatus status = query->findNearestPoly(&point.x, &extents.x, &filter, &ref, at);
        if (dtStatusFailed(status) || ref == 0) return false;
        nearest = Vec3{at[0], at[1], at[2]};
        return true;
    }
};

NavMesh::NavMesh(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kWalkFlag);
    world_.AddSystem(FramePhase::Tweens, *this);
}

// Clears the back pointers of agents and sources that may outlive this object. Agents are not
// removed from the crowd one by one, since the whole crowd is freed with impl_ afterwards.
NavMesh::~NavMesh() {
    world_.RemoveSystem(*this);
    for (NavMeshAgent* agent : agents_) {
        agent->navMesh_ = nullptr;
        agent->crowdIndex_ = -1;
    }
    for (NavMeshSource* source : sources_) source->navMesh_ = nullptr;
}

// Rebuilding waits for the next EnsureBuilt, so several changes in a row cost one build.
void NavMesh::settings(const NavMeshSettings& value) {
    settings_ = value;
    dirty_ = true;
}

// Neither builds nor looks at dirty_: it stays true for an outdated mesh until the next build.
bool NavMesh::IsBuilt() const { return impl_->mesh != nullptr; }

void NavMesh::Join(NavMeshSource& source) {
    source.navMesh_ = this;
    sources_.push_back(&source);
    dirty_ = true;
}

void NavMesh::Leave(NavMeshSource& source) {
    source.navMesh_ = nullptr;
    std::erase(sources_, &source);
    dirty_ = true;
}

// Agents do not shape the ground, so the mesh is not marked dirty. The -1 makes the next Run place
// the agent.
void NavMesh::Join(NavMeshAgent& agent) {
    agent.navMesh_ = this;
    agent.crowdIndex_ = -1;
    agents_.push_back(&agent);
}

void NavMesh::Leave(NavMeshAgent& agent) {
    // The slot must be given back before the index is cleared, or it would stay occupied in the
    // crowd.
    if (agent.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.navMesh_ = nullptr;
    std::erase(agents_, &agent);
}

void NavMesh::EnsureBuilt() {
    if (dirty_) Build();
}

// Rebuilds everything from the current sources and settings. Returns false and leaves nothing
// built when there is no walkable ground or a library step fails.
bool NavMesh::Build() {
    // Cleared before the work, so a failed build is not repeated every frame but only after a
    // source or setting changes, or on a direct call.
    dirty_ = false;
    // The indices belong to the crowd about to be freed. With -1, Run places each agent in the new
    // crowd and sends its target again.
    for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
    // Users of the mesh go first: crowd and query hold pointers into it.
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();

    Geometry geometry;
    bool anyWalkable = false;
    for (const NavMeshSource* source : sources_) {
        for (const Collider* c : source->GetAllInChildren<Collider>()) CollectCollider(geometry, *c, source->walkable_);
        anyWalkable = anyWalkable || source->walkable_;
    }
    if (!anyWalkable || geometry.triangles.empty()) return false;
    MarkSteep(geometry, settings_.maxSlope);

    const NavMeshSettings& s = settings_;
    rcConfig cfg{};
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.areas.size());
    rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    // Keep the grid to about a thousand cells a side, whatever the ground's size.
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // With a cell size of 0.25, ground 100 across uses 0.25, while ground 2000 across is coarsened
    // to 2.
    cfg.cs = std::max(s.cellSize, extent / 1000);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Converted to whole cells with rounding against the agent: height and radius go up, climb
    // goes down. With cells of 0.25, a radius of 0.6 becomes 3 cells and a climb of 0.4 becomes 1,
    // so the mesh does not promise room that is missing.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast takes this in cells, so 12 world units are divided by the cell size: 48 cells at
    // 0.25.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon; a larger value would make dtCreateNavMeshData
    // fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext context(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Each Recast stage reads the output of the one before, and && stops the chain at the first
    // failure. The filters return nothing, so a lambda that returns true fits them in between
    // rasterizing and compacting, where they must run.
    const bool built =
        rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
        rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                             geometry.areas.data(), triangleCount, *solid, cfg.walkableClimb) &&
        [&] {
            rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);
            return true;
        }() &&
        rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
        rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) && rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!built) {
        Log::Error("navigation mesh: Recast could not build the ground of this scene");
        return false;
    }
    // Steep, blocked or very narrow ground can leave no polygons at all. That is an ordinary
    // outcome, so nothing is logged.
    if (polys->npolys == 0) return false;
    // Detour filters match polygons by flag bits. Recast leaves the flags for the caller to fill
    // in, and a polygon with none would be refused by the include filter.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("navigation mesh: Detour could not take the mesh Recast built (too many vertices?)");
        return false;
    }
    Owned<dtNavMesh, dtFreeNavMesh> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; on failure it still belongs to
    // this function and is freed here.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query(dtAllocNavMeshQuery());
    Owned<dtCrowd, dtFreeCrowd> crowd(dtAllocCrowd());
    // Still working on locals: if either init fails, they free themselves and impl_ stays empty.
    if (dtStatusFailed(query->init(mesh.get(), 2048)) || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get()))
        return false;
    // The crowd has filters of its own, so the include flags set on impl_->filter do not reach it.
    // Agents use filter 0, as their params leave the filter type at zero.
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->crowd = std::move(crowd);
    return true;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) {
    EnsureBuilt();
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    dtPolyRef ref = 0;
    Vec3 nearest{0};
    if (!impl_->Nearest(point, Vec3{maxDistance}, ref, nearest)) return std::nullopt;
    // The search covers a box whose corners lie farther away than maxDistance, up to about 1.73
    // for a distance of 1, so the real distance is checked as well.
    if (glm::length(nearest - point) > maxDistance) return std::nullopt;
    return nearest;
}

// Puts the agent into the crowd at the mesh point nearest its feet, giving up any slot it had.
// Requires a crowd, which Run checks first. If no mesh is within reach the index stays -1 and Run
// tries again on its next call.
void NavMesh::Place(NavMeshAgent& agent) {
    dtCrowd& crowd = *impl_->crowd;
    if (agent.crowdIndex_ >= 0) {
        crowd.removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
    }
    // The crowd works with points on the ground, the transform sits baseOffset_ above them. With
    // an offset of 1, a transform at y = 5 searches from y = 4, and the offset is added back after
    // snapping.
    const Vec3 feet = agent.transform().position() - Vec3{0, agent.baseOffset_, 0};
    dtPolyRef ref = 0;
    Vec3 start{0};
    const Vec3 reach{std::max(agent.radius_ * 2, 1.0f), std::max(agent.height_, 2.0f),
                     std::max(agent.radius_ * 2, 1.0f)};
    if (!impl_->Nearest(feet, reach, ref, start)) return;
    dtCrowdAgentParams params{};
    params.radius = std::min(agent.radius_, kMaxAgentRadius);
    params.height = agent.height_;
    params.maxAcceleration = agent.acceleration_;
    params.maxSpeed = agent.speed_;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2;
    agent.crowdIndex_ = crowd.addAgent(&start.x, &params);
    // The new slot knows no destination, so Run has to send it again.
    agent.targetSent_ = false;
    agent.paramsDirty_ = false;
    agent.lastPosition_ = start + Vec3{0, agent.baseOffset_, 0};
    if (agent.crowdIndex_ >= 0) agent.transform().position(agent.lastPosition_);
}

// Moves the agents by one step. The first loop completes placing and targets for every agent
// before the single crowd update, as the crowd steers agents around each other; the second loop
// reads the results back.
void NavMesh::Run(World&, float seconds) {
    if (agents_.empty()) return;
    EnsureBuilt();
    if (!impl_->crowd || !(seconds > 0)) return;
    dtCrowd& crowd = *impl_->crowd;
    for (NavMeshAgent* agent : agents_) {
        // Put on the mesh when new, or when something else moved the object.
        if (agent->crowdIndex_ < 0 || agent->paramsDirty_ ||
            glm::length(agent->transform().position() - agent->lastPosition_) > 1e-3f) {
            Place(*agent);
        }
        if (agent->crowdIndex_ < 0 || !agent->moving_ || agent->targetSent_) continue;
        dtPolyRef ref = 0;
        Vec3 target{0};
        if (impl_->Nearest(agent->destination_, Vec3{2, 4, 2}, ref, target) &&
            crowd.requestMoveTarget(agent->crowdIndex_, ref, &target.x)) {
            // The destination is replaced by its nearest mesh point, so arrival is measured
            // against a place the mesh contains. If no polygon is near, or the request is refused,
            // the move is dropped without marking the agent as arrived.
            agent->destination_ = target;
            agent->targetSent_ = true;
        } else {
            agent->moving_ = false;
        }
    }
    crowd.update(seconds, nullptr);
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* state = crowd.getAgent(agent->crowdIndex_);
        const Vec3 at{state->npos[0], state->npos[1], state->npos[2]};
        agent->velocity_ = Vec3{state->vel[0], state->vel[1], state->vel[2]};
        Transform& t = agent->transform();
        t.position(at + Vec3{0, agent->baseOffset_, 0});
        // Remembers what the transform actually holds, so that the distance test in the next Run
        // reacts to outside moves and not to this one.
        agent->lastPosition_ = t.position();
        const Vec3 flat{agent->velocity_.x, 0, agent->velocity_.z};
        // Turns towards the horizontal velocity only, so agents stay upright on slopes. Below 0.05
        // the direction means little, and a zero vector could not be normalised.
        if (glm::length(flat) > 0.05f && agent->angularSpeed_ > 0) {
            const Quat facing = LookRotation(glm::normalize(flat));
            // The absolute value treats q and -q as the same rotation, and min keeps rounding
            // above 1 from turning acos into NaN.
            const float angle = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(t.rotation(), facing)))) * kRad2Deg;
            const float step = agent->angularSpeed_ * seconds;
            // At 120 degrees per second and a step of 0.05 s, the limit is 6 degrees; a remaining
            // angle of 30 is then slerped by 0.2.
            t.rotation(angle <= step ? facing : glm::slerp(t.rotation(), facing, step / angle));
        }
        if (!agent->moving_) continue;
        const Vec3 left = agent->destination_ - at;
        // Height is left out, so a difference in y between agent and target does not hold up
        // arrival.
        if (glm::length(Vec3{left.x, 0, left.z}) <= std::max(agent->stoppingDistance_, kArrivalSlack)) {
            agent->moving_ = false;
            agent->arrived_ = true;
            crowd.resetMoveTarget(agent->crowdIndex_);
            // Invoked after the flags are set and the crowd target is dropped, so handlers see a
            // finished move.
            agent->onArrived.Invoke();
        }
    }
}

// Draws the outline of each polygon, building the mesh first if it is dirty. An edge shared by two
// polygons is drawn once for each.
void NavMesh::DrawMesh(DebugDraw& draw) {
    EnsureBuilt();
    if (!impl_->mesh) return;
    const dtNavMesh& mesh = *impl_->mesh;
    const Color blue{0.2f, 0.5f, 1, 1};
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots can be empty, in which case they have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int e = 0; e < poly.vertCount; ++e) {
                const float* a = &tile->verts[poly.verts[e] * 3];
                // The modulo closes the outline: in a polygon of 4 vertices, edge 3 runs from
                // vertex 3 back to 0.
                const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
                draw.Line(Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]}, blue);
            }
        }
    }
}

}  // namespace platform
