// Outlines of the colliders, drawn through Bullet's debug drawer.
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/physics/DebugDraw.h"

namespace platform {

using namespace physics_detail;

namespace {

// Draws collider outlines by lending Bullet a short-lived drawer that passes its lines on to a
// DebugDraw. Solid colliders on bodies are drawn through the body's one shape, then triggers and
// colliders with their own object one by one.
struct DebugDrawAdapter : btIDebugDraw {
    DebugDraw* target = nullptr;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        target->Line(FromBt(from), FromBt(to), Color{color.x(), color.y(), color.z(), 1});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }
};

}  // namespace

void PhysicsWorld::DrawColliders(DebugDraw& draw) {
    // Brings Bullet's shapes and poses up to date first, or the outlines would lag behind the
    // scene.
    Sync();
    Impl& im = *impl_;
    DebugDrawAdapter adapter;
    adapter.target = &draw;
    im.dynamics.setDebugDrawer(&adapter);
    for (const Rigidbody* b : im.bodies) {
        if (!b->inWorld_ || b->solids_.empty()) continue;
        // Green while awake, grey once Bullet lets it sleep.
        const btVector3 colour = b->body_->isActive() ? btVector3(0, 1, 0) : btVector3(0.5f, 0.5f, 0.5f);
        im.dynamics.debugDrawObject(b->body_->getWorldTransform(), b->body_->getCollisionShape(), colour);
    }
    for (const Collider* c : im.colliders) {
        if (c->figure_) {
            // Figure children are placed by world pose, so the child transform serves here as the
            // world transform.
            im.dynamics.debugDrawObject(c->figure_->shape.getChildTransform(c->figureChild_), c->shape_.get(),
                                        btVector3(1, 1, 0));
            continue;
        }
        // Without an object of its own, a solid was already drawn with its body above.
        if (!c->solo_) continue;
        const btVector3 colour = c->isTrigger_ ? btVector3(1, 1, 0) : btVector3(0, 1, 0);
        im.dynamics.debugDrawObject(c->solo_->getWorldTransform(), c->solo_->getCollisionShape(), colour);
    }
    // The adapter lives on this stack frame, so Bullet must not keep its pointer.
    im.dynamics.setDebugDrawer(nullptr);
}

}  // namespace platform
