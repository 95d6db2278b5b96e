#pragma once
// A figure that goes limp: its bones switch between kinematic bodies with trigger colliders moved
// by the animation and free bodies with solid colliders, and at the first switch to free its
// detachable parts (a weapon, a helmet) are replaced by free-falling copies. A figure taken from
// its pool again starts over as authored (StartOver) and throws the same copies off next time.
//
// There is no animation component in the engine yet: `animator` and `rigBuilder` may name any
// component, which the ragdoll switches off while it is limp.
#include <utility>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace gyre {

class FXRagdoll : public platform::Component {
public:
    platform::Ref<platform::Component> animator;
    platform::Ref<platform::Component> rigBuilder;
    std::vector<platform::Ref<platform::Rigidbody>> rigidbodies;
    std::vector<platform::Ref<platform::SceneObject>> detachableObjects;
    platform::Ref<platform::SceneObject> rigRoot;
    bool isKinematic = true;
    bool isTrigger = true;
    platform::CollisionDetectionMode collisionDetecionMode = platform::CollisionDetectionMode::Discrete;
    bool enableRagdoll = false;

    bool EnableRagdoll() const { return enableRagdoll; }
    void EnableRagdoll(bool value);
    bool IsKinematic() const { return isKinematic; }
    void IsKinematic(bool value);
    bool IsTrigger() const { return isTrigger; }
    void IsTrigger(bool value);
    platform::CollisionDetectionMode CollisionDetecionMode() const { return collisionDetecionMode; }
    void CollisionDetecionMode(platform::CollisionDetectionMode value);

    // Held back hard until every bone has come to rest, then as lively as before: what a figure
    // does when too many others are limp (RagdollBudget), and once it has been down a while. A
    // tremble no longer counts as moving, and a figure woken where it lay settles again.
    void Settle();
    bool IsSettling() const { return settling_; }

    // As authored again, for a figure taken from its pool: every bone still and back where the
    // template placed it, in the authored modes (kinematic triggers under the animation), the
    // parts back on, and the copies thrown off last time put away to be thrown again.
    void StartOver();

    // Authoring: every body under rigRoot (itself included) becomes a bone, and an empty
    // animator is taken from this object (a component registered as "Animator").
    void FindObjects();
    // Authoring (outside the frame loop): removes the collider, joint and body of every bone's
    // object at once.
    void RemoveAll();

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;

private:
    void Detach();
    // Highest and lowest bone close in height: fallen.
    bool Lying() const;
    // Gives back to their pools the pooled objects lent out under `part` (a muzzle flash):
    // they are not the figure's, and go on playing elsewhere.
    void GiveBackLent(platform::SceneObject& part);
    // Back to the bones' own drag.
    void EndSettling();

    bool settling_ = false;
    bool down_ = false;       // limp long enough to lie on the ground
    float limpSeconds_ = 0;
    float heldSeconds_ = 0;  // settling since it went down
    float stillSeconds_ = 0;  // lying flat and only twitching
    struct Liveliness {
        float drag, angularDrag, sleepThreshold;
    };
    std::vector<Liveliness> bones_;  // each bone's own, while settling
    // As authored, recorded at creation: each bone's local place and the modes.
    struct Pose {
        platform::Vec3 position;
        platform::Quat rotation;
    };
    std::vector<Pose> authoredPoses_;
    bool authoredKinematic_ = true;
    bool authoredTrigger_ = true;
    bool authoredLimp_ = false;
    // The copy thrown off for each detachable part, reused when the figure dies again.
    std::vector<platform::Ref<platform::SceneObject>> thrown_;
};

}  // namespace gyre
