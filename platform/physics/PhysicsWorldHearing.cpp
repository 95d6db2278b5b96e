// Who can hear a Bullet object's trigger entries: the trigger pairs worth a narrowphase.
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

bool PhysicsWorld::Impl::Heard(const btCollisionObject& object) {
    switch (object.getUserIndex()) {
        case kSoloCollider: {
            const auto& c = *static_cast<const Collider*>(object.getUserPointer());
            if (!object.isKinematicObject()) return c.object().HearsTriggers();  // static: on no body
            // Its body lies at or above it; which one is looked for only when an entry is told.
            for (const SceneObject* o = &c.object(); o; o = o->parent()) {
                if (o->HearsTriggers()) return true;
            }
            return false;
        }
        case kFigure:
            for (const Collider* c : static_cast<const Figure*>(object.getUserPointer())->members) {
                if (c->object().HearsTriggers() || (c->figureBody_ && c->figureBody_->object().HearsTriggers())) return true;
            }
            return false;
        case kBody: {
            const auto& body = *static_cast<const Rigidbody*>(object.getUserPointer());
            if (body.object().HearsTriggers()) return true;
            for (const Collider* c : body.solids_) {
                if (c->object().HearsTriggers()) return true;
            }
            return false;
        }
        default:
            return true;  // not ours: tested as Bullet would
    }
}

}  // namespace platform
