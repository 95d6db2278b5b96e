/*
 * Solves a step's constraints island by island, with joints sorted by island tag and indexed as
 * runs. The world sorts a copy of its joint list, Start builds the runs from it, and Bullet's
 * island manager then calls processIsland for the islands to solve. Small islands gather in shared
 * arrays until a batch is big enough, and a last Flush solves the rest.
 */
#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace platform::physics_detail {

// Bullet's dynamics world, but its solver finds each island's joints in a table made once a step
// instead of by a walk over every joint for every island: a level holds hundreds of small awake
// islands (loose pieces, thrown helmets and rifles, limp figures) and that walk grew with their
// number times the number of joints. What is solved, in what batches and order, stays Bullet's.
class IslandWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo& info) override {
        m_sortedConstraints.resize(m_constraints.size());
        // The sort works on this copy, so the world's own joint list keeps its order.
        for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
        m_sortedConstraints.quickSort(ByIsland());
        // Must follow the sort, as the runs are cut from neighbouring entries with the same tag.
        batches_.Start(*m_constraintSolver, info, m_sortedConstraints, getDebugDrawer(), getDispatcher());
        m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
        m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batches_);
        // Islands still gathered below the batch size are solved here, before the solver is told
        // that all is done.
        batches_.Flush();
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    static int IslandOf(const btTypedConstraint& c) {
        // A static body has a negative tag, so a joint between it and a moving body takes its
        // island from the other side.
        const int a = c.getRigidBodyA().getIslandTag();
        return a >= 0 ? a : c.getRigidBodyB().getIslandTag();
    }
    struct ByIsland {
        bool operator()(const btTypedConstraint* x, const btTypedConstraint* y) const { return IslandOf(*x) < IslandOf(*y); }
    };

    // Gathers islands into batches for the solver as Bullet's own island callback does.
    struct Batches : btSimulationIslandManager::IslandCallback {
        void Start(btConstraintSolver& with, btContactSolverInfo& solverInfo, btAlignedObjectArray<btTypedConstraint*>& sorted,
                   btIDebugDraw* draw, btDispatcher* dispatch) {
            solver = &with;
            info = &solverInfo;
            all = sorted.size() ? &sorted[0] : nullptr;
            count = sorted.size();
            debugDraw = draw;
            dispatcher = dispatch;
            bodies.resize(0);
            manifolds.resize(0);
            constraints.resize(0);
            // Sorted by island: each island's joints lie together.
            runs.clear();
            for (int i = 0; i < count; ++i) {
                const int island = IslandOf(*all[i]);
                // Tags 2, 2, 5 give the runs {2, 0, 2} and {5, 2, 1}: island, first index, count.
                // They rise by island, which the binary search in processIsland needs.
                if (runs.empty() || runs.back().island != island) runs.push_back(Run{island, i, 0});
                ++runs.back().count;
            }
        }
        void processIsland(btCollisionObject** islandBodies, int bodyCount, btPersistentManifold** islandManifolds,
                           int manifoldCount, int island) override {
            // Bullet passes a negative island when it does not split the world into islands, so
            // the one call gets every joint.
            if (island < 0) {
                solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, all, count, *info, debugDraw,
                                   dispatcher);
                return;
            }
            btTypedConstraint** first = nullptr;
            int held = 0;
            const auto run = std::lower_bound(runs.begin(), runs.end(), island,
                                              [](const Run& r, int id) { return r.island < id; });
            // An island held together by contacts alone has no run; it goes on with a null pointer
            // and zero joints.
            if (run != runs.end() && run->island == island) {
                first = all + run->start;
                held = run->count;
            }
            // A batch size of 1 or less means no gathering: each island is solved by itself.
            if (info->m_minimumSolverBatchSize <= 1) {
                solver->solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, first, held, *info, debugDraw,
                                   dispatcher);
                return;
            }
            // Bullet refills its body array for the next island, so a batch that outlasts this
            // call needs its own copy of the pointers.
            for (int i = 0; i < bodyCount; ++i) bodies.push_back(islandBodies[i]);
            for (int i = 0; i < manifoldCount; ++i) manifolds.push_back(islandManifolds[i]);
            for (int i = 0; i < held; ++i) constraints.push_back(first[i]);
            // Bodies do not count towards the size, and it must be exceeded: at a minimum of 128,
            // 100 joints and 28 manifolds still wait, and one more of either flushes.
            if (constraints.size() + manifolds.size() > info->m_minimumSolverBatchSize) Flush();
        }
        void Flush() {
            // An empty array has no first element to point at, so null goes with its zero count.
            solver->solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(),
                                 manifolds.size() ? &manifolds[0] : nullptr, manifolds.size(),
                                 constraints.size() ? &constraints[0] : nullptr, constraints.size(), *info, debugDraw,
                                 dispatcher);
            // Resizing to 0 keeps the memory for the next batch.
            bodies.resize(0);
            manifolds.resize(0);
            constraints.resize(0);
        }
        struct Run {
            int island, start, count;
        };
        btContactSolverInfo* info = nullptr;
        // Points into the world's sorted copy and does not own it; Start sets it anew, since
        // resizing that copy can move it.
        btTypedConstraint** all = nullptr;
        int count = 0;
        btIDebugDraw* debugDraw = nullptr;
        btDispatcher* dispatcher = nullptr;
        btConstraintSolver* solver = nullptr;
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        btAlignedObjectArray<btTypedConstraint*> constraints;
        std::vector<Run> runs;
    };
    Batches batches_;
};

}  // namespace platform::physics_detail
