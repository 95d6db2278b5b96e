#include "effects/FXRagdoll.h"

#include <algorithm>
#include <limits>

#include "effects/FXUtils.h"
#include "effects/ObjectCopy.h"
#include "effects/RagdollBudget.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/content/Pool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/scene/World.h"

namespace gyre {
namespace {
const auto registered = platform::ComponentType<FXRagdoll>("FXRagdoll")
                            .Method("EnableRagdoll", static_cast<void (FXRagdoll::*)(bool)>(&FXRagdoll::EnableRagdoll))
                            .Method("FindObjects", &FXRagdoll::FindObjects);
// RemoveAll frees the parts at once: an authoring step for the ragdoll tool, kept out of
// content's reach, where an event could run it while the world walks its update lists.

// A settling bone's drag: its limbs stop flailing within a fraction of a second, while the
// figure still falls at nearly the pace of a free fall instead of hovering down.
constexpr float kSettleDrag = 1.5f;
constexpr float kSettleAngularDrag = 12;
// A figure limp this long, or lying flat, is down and settles too. What it still does on the
// ground is trembling: it is at rest below this much kinetic energy per unit mass. A figure still
// on its feet keeps the bones' own threshold, or it could stand frozen like a statue.
constexpr float kDownSeconds = 1.5f;
constexpr float kFlatHeight = 0.5f;  // between its highest and its lowest bone
constexpr float kDownSleepThreshold = 0.05f;
constexpr float kDownDrag = 4;  // what it still slides on the ground stops soon
// Settling this long after it went down, with every bone slower than this, it is held still.
constexpr float kHoldSeconds = 1;
constexpr float kStillSpeed = 0.25f;
constexpr float kStillTurn = 2;
// Lying flat with every bone that slow this long, it is held still at once: in play its last
// third of a second before the world's own rest rule is spent like that (the median over 1,500
// deaths), moving a few millimetres a frame.
constexpr float kLyingStillSeconds = 0.15f;

// Marks every component of type T on the object for removal.
template <class T>
void Remove(platform::SceneObject& object) {
    while (T* found = object.Get<T>()) object.world().Destroy(*found);
}

}  // namespace

void FXRagdoll::EnableRagdoll(bool value) {
    enableRagdoll = value;
    IsKinematic(!value);
    IsTrigger(!value);
    if (platform::Component* a = animator.get()) a->enabled(!value);
    if (platform::Component* rig = rigBuilder.get()) rig->enabled(!value);
    if (value) {
        limpSeconds_ = 0;
        down_ = false;
        Detach();
        world().Service<RagdollBudget>().Limp(*this);
    } else {
        EndSettling();
        for (const auto& part : detachableObjects) {
            if (platform::SceneObject* o = part.get()) o->SetActive(true);
        }
    }
}

void FXRagdoll::GiveBackLent(platform::SceneObject& part) {
    const auto& children = part.transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (i >= children.size()) continue;
        platform::SceneObject& child = children[i]->object();
        if (platform::Pool::Pooled(child)) {
            platform::Pool::Of(world()).Release(child);
        } else {
            GiveBackLent(child);
        }
    }
}

void FXRagdoll::Detach() {
    for (std::size_t i = 0; i < detachableObjects.size(); ++i) {
        platform::SceneObject* original = detachableObjects[i].get();
        // The first part already gone (inactive) ends the list: later parts stay on the figure.
        if (!original || !original->activeInHierarchy()) break;
        GiveBackLent(*original);
        if (thrown_.size() <= i) thrown_.resize(detachableObjects.size());
        platform::SceneObject* kept = thrown_[i].get();
        if (kept && !kept->IsDestroying()) {
            // Thrown off before and put away: it starts again where the part is, still.
            kept->transform().position(original->transform().position());
            kept->transform().rotation(original->transform().rotation());
            kept->transform().localScale(original->transform().lossyScale());
            if (auto* body = kept->Get<platform::Rigidbody>()) {
                body->velocity({0, 0, 0});
                body->angularVelocity({0, 0, 0});
            }
            kept->SetActive(true);
            original->SetActive(false);
            continue;
        }
        platform::SceneObject& copy = ObjectCopy::Of(*original);
        thrown_[i] = platform::Ref<platform::SceneObject>(&copy);
        // Gone by the end of the frame, before the copy's first step.
        if (FXUtils* effect = copy.Get<FXUtils>()) world().Destroy(*effect);
        if (auto* body = copy.Get<platform::Rigidbody>()) {
            body->isKinematic(false);
            // A part on the figure is a trigger like its bones; thrown off it lands where it falls
            // instead of sinking through the ground for ever. As debris it leaves the limbs it
            // starts inside alone.
            for (const auto& component : copy.components()) {
                if (auto* collider = dynamic_cast<platform::Collider*>(component.get())) collider->isTrigger(false);
            }
            copy.layer(platform::Layers::NameToLayer("Debris"));
        }
        original->SetActive(false);
    }
}

void FXRagdoll::Create() {
    // Made with every field in place and the bones where the template put them.
    authoredKinematic_ = isKinematic;
    authoredTrigger_ = isTrigger;
    authoredLimp_ = enableRagdoll;
    authoredPoses_.clear();
    authoredPoses_.reserve(rigidbodies.size());
    for (const auto& ref : rigidbodies) {
        const platform::Rigidbody* body = ref.get();
        authoredPoses_.push_back(body ? Pose{body->transform().localPosition(), body->transform().localRotation()}
                                      : Pose{platform::Vec3{0}, platform::kIdentityQuat});
    }
}

void FXRagdoll::StartOver() {
    EndSettling();
    limpSeconds_ = 0;
    down_ = false;
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        platform::Rigidbody* body = rigidbodies[i].get();
        if (!body) continue;
        if (i < authoredPoses_.size()) {
            body->transform().localPosition(authoredPoses_[i].position);
            body->transform().localRotation(authoredPoses_[i].rotation);
        }
        body->velocity({0, 0, 0});
        body->angularVelocity({0, 0, 0});
    }
    enableRagdoll = authoredLimp_;
    IsKinematic(authoredKinematic_);
    IsTrigger(authoredTrigger_);
    if (platform::Component* a = animator.get()) a->enabled(!enableRagdoll);
    if (platform::Component* rig = rigBuilder.get()) rig->enabled(!enableRagdoll);
    for (const auto& part : detachableObjects) {
        if (platform::SceneObject* o = part.get()) o->SetActive(true);
    }
    for (const auto& copy : thrown_) {
        if (platform::SceneObject* o = copy.get(); o && !o->IsDestroying()) o->SetActive(false);
    }
}

void FXRagdoll::Settle() {
    if (!enableRagdoll) return;
    if (!settling_) {
        settling_ = true;
        heldSeconds_ = stillSeconds_ = 0;
        bones_.clear();
        bones_.reserve(rigidbodies.size());
        for (const auto& ref : rigidbodies) {
            platform::Rigidbody* body = ref.get();
            bones_.push_back(body ? Liveliness{body->drag(), body->angularDrag(), body->sleepThreshold()} : Liveliness{});
            if (!body) continue;
            body->drag(std::max(body->drag(), kSettleDrag));
            body->angularDrag(std::max(body->angularDrag(), kSettleAngularDrag));
        }
    }
    if (!down_) return;
    for (const auto& ref : rigidbodies) {
        platform::Rigidbody* body = ref.get();
        if (!body) continue;
        body->drag(std::max(body->drag(), kDownDrag));
        body->sleepThreshold(std::max(body->sleepThreshold(), kDownSleepThreshold));
    }
}

bool FXRagdoll::Lying() const {
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (const auto& ref : rigidbodies) {
        if (const platform::Rigidbody* body = ref.get()) {
            const float y = body->transform().position().y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    return high - low < kFlatHeight;
}

void FXRagdoll::EndSettling() {
    if (!settling_) return;
    settling_ = false;
    for (std::size_t i = 0; i < rigidbodies.size() && i < bones_.size(); ++i) {
        platform::Rigidbody* body = rigidbodies[i].get();
        if (!body) continue;
        body->drag(bones_[i].drag);
        body->angularDrag(bones_[i].angularDrag);
        body->sleepThreshold(bones_[i].sleepThreshold);
    }
}

void FXRagdoll::Update() {
    if (!enableRagdoll) return;
    const float seconds = world().time().deltaTime();
    if (!down_) {
        limpSeconds_ += seconds;
        if (limpSeconds_ >= kDownSeconds || Lying()) {
            down_ = true;
            Settle();
        }
    }
    bool resting = true;
    bool slow = true;
    for (const auto& ref : rigidbodies) {
        const platform::Rigidbody* body = ref.get();
        if (!body || body->IsSleeping()) continue;
        resting = false;
        slow = slow && glm::length(body->velocity()) < kStillSpeed && glm::length(body->angularVelocity()) < kStillTurn;
    }
    if (!settling_) {
        // Woken where it lay (a blast, a figure falling on it): thrown as far as ever, it settles
        // again at once instead of moving at full liveliness for good.
        if (down_ && !resting) Settle();
        return;
    }
    // At rest, out of the simulation: its bones are their own again.
    if (resting) {
        EndSettling();
        return;
    }
    // A figure lying in a heap of others may twitch against them for ever; down a while and
    // only twitching, it lies still where it is. Lying flat, a moment of only twitching will do.
    if (down_) heldSeconds_ += seconds;
    stillSeconds_ = down_ && slow && Lying() ? stillSeconds_ + seconds : 0;
    if ((heldSeconds_ >= kHoldSeconds || stillSeconds_ >= kLyingStillSeconds) && slow) {
        for (const auto& ref : rigidbodies) {
            if (platform::Rigidbody* body = ref.get()) body->Sleep();
        }
    }
}

void FXRagdoll::IsKinematic(bool value) {
    isKinematic = value;
    for (const auto& ref : rigidbodies) {
        if (platform::Rigidbody* body = ref.get()) body->isKinematic(value);
    }
}

void FXRagdoll::IsTrigger(bool value) {
    isTrigger = value;
    for (const auto& ref : rigidbodies) {
        platform::Rigidbody* body = ref.get();
        if (!body) continue;
        if (auto* collider = body->Get<platform::Collider>()) collider->isTrigger(value);
    }
}

void FXRagdoll::CollisionDetecionMode(platform::CollisionDetectionMode value) {
    collisionDetecionMode = value;
    for (const auto& ref : rigidbodies) {
        if (platform::Rigidbody* body = ref.get()) body->collisionDetectionMode(value);
    }
}

void FXRagdoll::FindObjects() {
    if (platform::SceneObject* root = rigRoot.get()) {
        rigidbodies.clear();
        for (platform::Rigidbody* body : root->GetAllInChildren<platform::Rigidbody>(true)) rigidbodies.emplace_back(body);
    }
    if (!animator) {
        for (const auto& component : object().components()) {
            if (platform::ComponentRegistry::NameOf(*component) == "Animator") {
                animator = platform::Ref<platform::Component>(component.get());
                break;
            }
        }
    }
}

void FXRagdoll::RemoveAll() {
    for (const auto& ref : rigidbodies) {
        platform::Rigidbody* body = ref.get();
        if (!body) continue;
        platform::SceneObject& bone = body->object();
        Remove<platform::Collider>(bone);
        Remove<platform::Joint>(bone);
        Remove<platform::Rigidbody>(bone);
    }
    // An authoring step, run outside the frame loop: the parts go now, not at a frame's end.
    world().FlushDestroyed();
}

void FXRagdoll::Reflect(platform::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("rigBuilder", rigBuilder);
    v.Field("rigidbodies", rigidbodies);
    v.Field("detachableObjects", detachableObjects);
    v.Field("rigRoot", rigRoot);
    v.Field("isKinematic", isKinematic);
    v.Field("isTrigger", isTrigger);
    v.Field("collisionDetecionMode", collisionDetecionMode);
    v.Field("enableRagdoll", enableRagdoll);
}

}  // namespace gyre
