/*
 * Turns an expanded document into live scene objects in two passes. The first creates objects and
 * components depth first and reads their fields, while references and event bindings pile up in
 * state_. The second, started by Finish, resolves those queues once the whole tree exists. The
 * first error in state_ ends either pass, and Finish then discards the roots built so far. Objects
 * are awakened, if at all, after a build that succeeded.
 */
#include "platform/content/detail/SceneBuilder.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/scene/World.h"

namespace platform::detail {
namespace {

constexpr std::string_view kObjectKeys[] = {"name", "active", "layer", "position", "rotation", "scale",
                                            "components", "children", "$file", "$set"};

bool IsObjectKey(std::string_view key) {
    for (std::string_view known : kObjectKeys) {
        if (key == known) return true;
    }
    return false;
}

// Splits "path:Type" into the object path and the component type name.
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view text) {
    // Splits at the last colon: "Door/Hinge:Motor" gives "Door/Hinge" and "Motor", and ":Motor"
    // gives an empty path, which FindObject takes as the owner itself. A colon inside an object
    // name is therefore kept in the path only when another one follows it.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return {text, {}};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

Component* FindComponent(SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.components()) {
        // Compares registered names exactly, so a base type's name does not find a derived
        // component. With several components of one type, the first in the object's order wins.
        if (ComponentRegistry::NameOf(*c) == typeName) return c.get();
    }
    return nullptr;
}

}  // namespace

Loaded<SceneObject*> SceneBuilder::BuildTemplate(const Document& document, Transform* parent) {
    std::vector<SceneObject*> roots;
    {
        // The hold spans building, resolving and discarding, and its block closes before Awaken is
        // called. Moving Awaken inside, or the resolving outside, would change which lifecycle
        // work can meet half-built objects.
        World::LifecycleHold hold(world_);
        if (SceneObject* root = BuildObject(document.root, parent, PlaceLink::AtFile(document.file))) {
            roots.push_back(root);
        }
        if (!Finish(roots)) return *state_.error;
    }
    if (awakens_) world_.Awaken(*roots.front());
    // There is a root here: BuildObject returns nullptr only with an error set, and Finish has
    // already turned that into a return.
    return roots.front();
}

Loaded<std::vector<SceneObject*>> SceneBuilder::BuildScene(const Document& document) {
    std::vector<SceneObject*> roots;
    {
        World::LifecycleHold hold(world_);
        const Json& children = document.root["children"];
        // Both links need names of their own, because the links made in the loop point back at
        // `list`, and `list` at `file`.
        const PlaceLink file = PlaceLink::AtFile(document.file);
        const PlaceLink list = file.Key("children");
        for (std::size_t i = 0; i < children.size() && !state_.error; ++i) {
            SceneObject* root = BuildObject(children[i], nullptr, list.Index(i));
            if (root) {
                roots.push_back(root);
                // FindObject searches these roots for paths that start with "/" in the scene file
                // itself, so they must be in the list before Finish resolves anything.
                sceneRoots_.push_back(root);
            }
        }
        if (!Finish(roots)) return *state_.error;
    }
    if (awakens_) {
        // Waits until the whole scene is built and resolved, so a root being awakened finds the
        // later roots and its own references in place.
        for (SceneObject* root : roots) world_.Awaken(*root);
    }
    return roots;
}

// Resolves the queues if reading went well, and returns true with `roots` untouched. After an
// error from either pass it discards the roots and empties the list, so no pointer to a discarded
// object is left in it.
bool SceneBuilder::Finish(std::vector<SceneObject*>& roots) {
    if (!state_.error) ResolveReferences();
    if (!state_.error) return true;
    for (SceneObject* root : roots) world_.Discard(*root);
    roots.clear();
    return false;
}

// Builds one object with its components and, by recursion, its children. `place` is taken by value
// because this call changes it: file, owner and document root set here pass down to the links made
// from it, but not back to the caller. After the object is created it is returned even when an
// error follows, so that the caller can list its root for Finish to discard.
SceneObject* SceneBuilder::BuildObject(const Json& node, Transform* parent, PlaceLink place) {
    if (state_.error) return nullptr;
    if (!node.is_object()) {
        state_.Fail(place, "expected an object, got " + Describe(node));
        return nullptr;
    }
    // The root of an expanded template: paths from here are the template file's own.
    const bool templateRoot = node.contains("$file");
    if (templateRoot) place = place.InFile(node["$file"]);
    // Keys and name are checked before CreateObject, so a refusal up to that point leaves no new
    // object behind.
    for (const auto& [key, value] : node.items()) {
        if (!IsObjectKey(key)) {
            state_.Fail(place.Key(key), "unknown field \"" + key + "\"");
            return nullptr;
        }
    }
    // Where a header value was written: in this file, or at the instance that overrode it.
    const auto origin = [&](const char* key) -> PlaceLink {
        if (const auto set = node.find("$set"); set != node.end() && set->contains(key)) return place.SetAt((*set)[key]);
        return place.Key(key);
    };
    std::string name;
    if (!node.contains("name")) {
        state_.Fail(place, "an object needs a name");
        return nullptr;
    }
    if (auto reason = Read(node["name"], name)) {
        state_.Fail(origin("name"), *reason);
        return nullptr;
    }
    SceneObject& object = world_.CreateObject(name, parent);
    // Must come before any link to components or children is made, since links copy these values.
    // Below a template root, "/" then means that root; in objects of the scene file it stays
    // nullptr, which makes FindObject use the scene's roots.
    if (templateRoot) place.documentRoot(&object);
    place.owner(&object);

    // An absent key leaves the default set below, and after an error nothing more is read, so the
    // first error is the one reported.
    auto readHeader = [&](const char* key, auto& value) {
        if (const auto it = node.find(key); it != node.end() && !state_.error) {
            if (auto reason = Read(*it, value)) {
                state_.Fail(origin(key), *reason);
            }
        }
    };
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation{kIdentityQuat};
    Vec3 scale{1, 1, 1};
    readHeader("active", active);
    readHeader("position", position);
    readHeader("rotation", rotation);
    // Scale may be a single number or a vector, so the JSON type picks which of the two Read is
    // asked for.
    if (const auto it = node.find("scale"); it != node.end() && it->is_number()) {
        float uniform = 1;
        readHeader("scale", uniform);
        scale = Vec3{uniform};
    } else {
        readHeader("scale", scale);
    }
    // Zero is allowed, a negative part is not: [1, -2, 1] fails. The defaults are 1, so a negative
    // value proves that the key is present and node["scale"] can be read for the message.
    if (!state_.error && (scale.x < 0 || scale.y < 0 || scale.z < 0)) {
        state_.Fail(origin("scale"), "expected a scale of no negative parts, got " + Describe(node["scale"]));
    }
    if (const auto it = node.find("layer"); it != node.end() && !state_.error) {
        int layer = 0;
        if (it->is_string()) {
            // A negative result stands for an unknown name. Numbers go through the branch below,
            // which accepts 0 up to Layers::kCount - 1.
            layer = Layers::NameToLayer(it->get_ref<const std::string&>());
            if (layer < 0) {
                state_.Fail(origin("layer"), "unknown layer " + Describe(*it));
            }
        } else if (auto reason = Read(*it, layer); reason || layer < 0 || layer >= Layers::kCount) {
            state_.Fail(origin("layer"), "expected a layer name or number 0-31, got " + Describe(*it));
        }
        object.layer(layer);
    }
    object.transform().localPosition(position);
    object.transform().localRotation(rotation);
    object.transform().localScale(scale);
    object.SetActive(active);

    if (const auto it = node.find("components"); it != node.end() && !state_.error) {
        if (!it->is_array()) {
            state_.Fail(place.Key("components"), "expected a list, got " + Describe(*it));
        }
        const PlaceLink list = place.Key("components");
        for (std::size_t i = 0; it->is_array() && i < it->size() && !state_.error; ++i) {
            BuildComponent(object, (*it)[i], list.Index(i));
        }
    }
    if (const auto it = node.find("children"); it != node.end() && !state_.error) {
        if (!it->is_array()) {
            state_.Fail(place.Key("children"), "expected a list, got " + Describe(*it));
        }
        const PlaceLink list = place.Key("children");
        for (std::size_t i = 0; it->is_array() && i < it->size() && !state_.error; ++i) {
            // The result can be ignored: the child hangs below this object's transform, and a
            // failure shows in state_.error, which ends the loop.
            BuildObject((*it)[i], &object.transform(), list.Index(i));
        }
    }
    return &object;
}

void SceneBuilder::BuildComponent(SceneObject& object, const Json& node, const PlaceLink& place) {
    if (!node.is_object()) {
        state_.Fail(place, "expected a component object, got " + Describe(node));
        return;
    }
    const auto type = node.find("type");
    if (type == node.end() || !type->is_string()) {
        state_.Fail(place.Key("type"), "a component needs a \"type\"");
        return;
    }
    const ComponentInfo* info = ComponentRegistry::Find(type->get_ref<const std::string&>());
    if (!info) {
        state_.Fail(place.Key("type"), "unknown component type " + Describe(*type));
        return;
    }
    // The component joins the object before its fields are read. Queued events keep the address of
    // a field inside it, so it must not be moved or replaced before Finish has run.
    Component& component = object.AddComponent(info->create());
    if (const auto enabled = node.find("enabled"); enabled != node.end()) {
        bool value = true;
        if (auto reason = Read(*enabled, value)) {
            state_.Fail(place.Key("enabled"), *reason);
            return;
        }
        component.enabled(value);
    }
    JsonFieldReader reader = JsonFieldReader::ForObject(node, place, state_);
    component.Reflect(reader);
    // Without this return, fields skipped after an error would leave their keys unclaimed, and the
    // check below would run on an incomplete Reflect.
    if (state_.error) return;
    if (auto key = reader.UnclaimedKey()) {
        state_.Fail(place.Key(*key), "unknown field \"" + *key + "\" of " + info->name);
    }
}

// Looks up a path from the object that holds the reference. Empty or "." is the owner, "Arm/Hand"
// searches from the owner, and "/Arm" from the document root. In a scene, "/Yard/Gate" picks the
// root named "Yard" and searches it for "Gate"; if two roots share the name, the first built is
// used.
SceneObject* SceneBuilder::FindObject(std::string_view path, SceneObject* owner, SceneObject* documentRoot) const {
    if (path.empty() || path == ".") return owner;
    if (path.front() != '/') return owner->Find(path);
    path.remove_prefix(1);
    if (documentRoot) return path.empty() ? documentRoot : documentRoot->Find(path);
    // In a scene the first name is one of the scene's roots.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : sceneRoots_) {
        if (root->name() == rootName) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool SceneBuilder::FindTarget(const std::string& text, SceneObject* owner, SceneObject* documentRoot,
                              const std::string& file, const std::string& path, Target& target) {
    const auto [objectPath, typeName] = SplitTarget(text);
    target.object = FindObject(objectPath, owner, documentRoot);
    if (!target.object) {
        // Fail returns false, so recording the error and reporting failure to the caller are one
        // step.
        return state_.Fail(file, path, "dangling reference \"" + text + "\": no such object");
    }
    // A null component tells callers that the text named an object without a type, which they
    // handle differently from a component.
    target.component = nullptr;
    if (typeName.empty()) return true;
    target.component = FindComponent(*target.object, typeName);
    if (!target.component) {
        return state_.Fail(file, path, "dangling reference \"" + text + "\": no " + std::string(typeName) + " on that object");
    }
    return true;
}

void SceneBuilder::ResolveReferences() {
    for (const PendingRef& ref : state_.refs) {
        Target target;
        if (!FindTarget(ref.text, ref.owner, ref.documentRoot, ref.file, ref.path, target)) return;
        // A named component must itself fit the field. With only an object given, assignObject has
        // to find something on it that fits, hence the two messages.
        if (target.component) {
            if (!ref.access.assignComponent(ref.access.target, *target.component)) {
                state_.Fail(ref.file, ref.path, "reference \"" + ref.text + "\" is not of the field's type");
                return;
            }
        } else if (!ref.access.assignObject(ref.access.target, *target.object)) {
            state_.Fail(ref.file, ref.path,
                        "reference \"" + ref.text + "\": that object has no component of the field's type");
            return;
        }
    }
    for (const PendingEvent& pending : state_.events) {
        ResolveEvent(pending);
        if (state_.error) return;
    }
}

// Checks one queued list item by item: shape, keys, target, method, then argument. It stops at the
// first error, and bindings already added stay on the event, which matters little because Finish
// then discards the roots.
void SceneBuilder::ResolveEvent(const PendingEvent& pending) {
    const Json& list = *pending.bindings;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& b = list[i];
        // The item's position extends the list's own path, so the second binding under
        // "/components/0/onOpen" is reported at "/components/0/onOpen/1".
        const std::string at = pending.path + "/" + std::to_string(i);
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("call") ||
            !b["call"].is_string()) {
            state_.Fail(pending.file, at, "expected a binding {\"target\": PATH, \"call\": METHOD}, got " + Describe(b));
            return;
        }
        for (const auto& [key, value] : b.items()) {
            if (key != "target" && key != "call" && key != "arg") {
                state_.Fail(pending.file, at + PointerStep(key), "unknown field \"" + key + "\"");
                return;
            }
        }
        const std::string text = b["target"].get<std::string>();
        Target target;
        if (!FindTarget(text, pending.owner, pending.documentRoot, pending.file, at + "/target", target)) return;
        SceneObject* object = target.object;
        Component* component = target.component;
        const std::string call = b["call"].get<std::string>();
        const BindableMethod* method = ComponentRegistry::FindMethod(call, component, object);
        if (!method) {
            state_.Fail(pending.file, at + "/call", "\"" + text + "\" has no bindable method \"" + call + "\"");
            return;
        }
        Event::Binding binding;
        binding.component = component;
        // The object is stored only when no component was named, so a binding carries one kind of
        // target.
        if (!component) binding.object = *object;
        binding.method = method;
        const auto arg = b.find("arg");
        const bool hasArg = arg != b.end();
        const auto badArg = [&](const char* expected) {
            state_.Fail(pending.file, at + "/arg", std::string(call) + " takes " + expected +
                                                       (hasArg ? ", got " + Describe(*arg) : ", none given"));
        };
        // The argument must match what the method takes: a missing one is refused as much as one
        // of the wrong type. badArg returns nothing, so returning its call records the error and
        // leaves before AddBinding.
        switch (method->arg) {
            case ArgKind::None:
                if (hasArg) return badArg("no argument");
                break;
            case ArgKind::Bool:
                if (!hasArg || !arg->is_boolean()) return badArg("true or false");
                binding.arg = arg->get<bool>();
                break;
            case ArgKind::Int: {
                int value = 0;
                // Read yields a reason on failure, so a true result means refusal. The type test
                // before it turns away 2.0, which JSON parsing stores as a floating-point number.
                if (!hasArg || !arg->is_number_integer() || Read(*arg, value)) return badArg("an integer");
                binding.arg = value;
                break;
            }
            case ArgKind::Float: {
                float value = 0;
                if (!hasArg || Read(*arg, value)) return badArg("a number");
                binding.arg = value;
                break;
            }
            case ArgKind::String:
                if (!hasArg || !arg->is_string()) return badArg("a string");
                binding.arg = arg->get<std::string>();
                break;
        }
        pending.event->AddBinding(std::move(binding));
    }
}

}  // namespace platform::detail
