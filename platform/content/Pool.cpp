/*
 * Reuses scene objects made from templates, with one idle list per template name. Spawn takes a
 * waiting object or instantiates a new one and tags it with PoolMember; Release uses that tag to
 * find the list it returns to. Parts of a pooled object given back on their own are only switched
 * off and remembered, so the whole can be restored on its next Spawn.
 */
#include "platform/content/Pool.h"

#include "platform/content/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Marks an object made by a pool, with the template it comes back to.
class PoolMember : public Component {
public:
    // Points at the key in idle_, so that entry must stay in place as long as the member lives.
    const std::string* templateName = nullptr;
    std::vector<Ref<SceneObject>> setAside;  // parts given back while the object was out
};

// Starts at the object itself, so the nearest pooled holder wins when pooled objects are nested.
PoolMember* MemberAbove(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* member = t->object().Get<PoolMember>()) return member;
    }
    return nullptr;
}

}  // namespace

Pool& Pool::Of(World& world) { return world.Service<Pool>(); }

bool Pool::Pooled(const SceneObject& object) { return object.Get<PoolMember>() != nullptr; }

bool Pool::InPooled(const SceneObject& object) { return MemberAbove(object) != nullptr; }

Loaded<SceneObject*> Pool::Spawn(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
    auto found = idle_.find(templateName);
    if (found == idle_.end()) found = idle_.emplace(std::string(templateName), std::vector<Ref<SceneObject>>{}).first;
    auto& idle = found->second;
    while (!idle.empty()) {
        SceneObject* object = idle.back().get();
        idle.pop_back();
        // One destroyed while it waited (a scene change) is gone for good.
        if (!object || object->IsDestroying()) continue;
        // Still inactive as a whole, so its parts hear nothing until the object comes back.
        auto& member = *object->Get<PoolMember>();
        for (const Ref<SceneObject>& part : member.setAside) {
            if (SceneObject* p = part.get()) p->SetActive(true);
        }
        member.setAside.clear();
        object->transform().SetParent(parent);
        object->transform().position(position);
        object->transform().rotation(rotation);
        // Activated last, so whatever reacts to it finds the parent, position and rotation already
        // set.
        object->SetActive(true);
        return object;
    }
    auto made = Assets::Instantiate(world_, templateName, parent);
    if (!made) return made;
    SceneObject& object = *made.value();
    object.Add<PoolMember>().templateName = &found->first;
    object.transform().position(position);
    object.transform().rotation(rotation);
    idle.reserve(16);
    return made;
}

// An object with its own tag goes back to its list, an untagged part of a pooled object is set
// aside, and any other object is destroyed.
void Pool::Release(SceneObject& object) {
    if (object.IsDestroying()) return;
    PoolMember* member = object.Get<PoolMember>();
    if (!member) {
        if (PoolMember* holder = MemberAbove(object)) {
            if (!object.activeSelf()) return;  // set aside already
            object.SetActive(false);
            holder->setAside.emplace_back(object);
            return;
        }
    }
    const auto found = member ? idle_.find(*member->templateName) : idle_.end();
    // A tagged object that is already inactive counts as released; adding it twice would let two
    // Spawn calls hand out the same object.
    if (found == idle_.end() || !object.activeSelf()) {
        if (!member) world_.Destroy(object);
        return;
    }
    object.SetActive(false);
    object.transform().SetParent(nullptr);
    found->second.emplace_back(object);
}

std::size_t Pool::IdleCount(std::string_view templateName) const {
    const auto found = idle_.find(templateName);
    // Counts list entries, including objects destroyed while waiting, which Spawn drops only when
    // it reaches them.
    return found == idle_.end() ? 0 : found->second.size();
}

}  // namespace platform
