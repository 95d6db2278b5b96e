// The ragdoll's authoring steps on a template file:
//
//   ragdoll-tool [--content DIR] find TEMPLATE     the bone list becomes every body under the rig
//                                                  root (and an empty animator the figure's own)
//   ragdoll-tool [--content DIR] remove TEMPLATE   every bone loses its collider, joint and body;
//                                                  the bone list, which would name nothing, is emptied
//
// The template is made in a scratch world, the ragdoll's FindObjects or RemoveAll runs there, and
// the outcome is written back into the template's file. Exit status 0 on success, 1 when the
// template cannot be read or changed, 2 for bad arguments.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "effects/FXRagdoll.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Layers.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace {

using Json = nlohmann::ordered_json;

int Usage() {
    std::fprintf(stderr, "usage: ragdoll-tool [--content DIR] (find|remove) TEMPLATE\n");
    return 2;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "ragdoll-tool: %s\n", why.c_str());
    return 1;
}

// Names from `from` (exclusive) down to `object`; false when `object` is not at or below `from`.
bool PathBelow(const platform::SceneObject& from, const platform::SceneObject& object, std::vector<std::string>& names) {
    names.clear();
    for (const platform::SceneObject* o = &object; o != &from; o = o->parent()) {
        if (!o) return false;
        names.insert(names.begin(), o->name());
    }
    return true;
}

std::string Joined(const std::vector<std::string>& names) {
    if (names.empty()) return ".";
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

// The file's node of the object at `names` below the template's root; nullptr with `why` when
// the path leaves the file (a template instance brings those objects from its own file).
Json* Node(Json& root, const std::vector<std::string>& names, std::string& why) {
    Json* node = &root;
    for (const std::string& name : names) {
        if (node->contains("template")) {
            why = "\"" + name + "\" lies inside an instance of \"" + (*node)["template"].get<std::string>() +
                  "\"; change that template instead";
            return nullptr;
        }
        Json* next = nullptr;
        if (node->contains("children")) {
            for (Json& child : (*node)["children"]) {
                if (child.value("name", std::string()) == name) {
                    next = &child;
                    break;
                }
            }
        }
        if (!next) {
            why = "no object \"" + name + "\" in the file";
            return nullptr;
        }
        node = next;
    }
    return node;
}

Json* ComponentOf(Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (Json& component : node["components"]) {
        if (component.value("type", std::string()) == type) return &component;
    }
    return nullptr;
}

// Whether a component type of the content is a body, a collider or a joint.
bool IsPhysicsPart(const std::string& type) {
    const platform::ComponentInfo* info = platform::ComponentRegistry::Find(type);
    if (!info) return false;
    const auto made = info->create();
    return dynamic_cast<platform::Rigidbody*>(made.get()) || dynamic_cast<platform::Collider*>(made.get()) ||
           dynamic_cast<platform::Joint*>(made.get());
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (!arg.starts_with("--")) {
            words.push_back(arg);
        } else {
            return Usage();
        }
    }
    if (words.size() != 2 || (words[0] != "find" && words[0] != "remove")) return Usage();
    const std::string& command = words[0];
    const std::string& name = words[1];

    platform::Log::ConsoleLevel(platform::LogLevel::Warning);
    platform::Assets::Root(content);
    platform::Layers::Load(content);
    const std::string file = platform::Assets::PathOf("template", name);
    if (file.empty()) return Fail("no template \"" + name + "\" in " + content);

    platform::World world;
    auto made = platform::Assets::Instantiate(world, name);
    if (!made) return Fail(made.error().Message());
    platform::SceneObject& root = *made.value();
    auto* ragdoll = root.GetInChildren<gyre::FXRagdoll>(true);
    if (!ragdoll) return Fail("template \"" + name + "\" has no FXRagdoll");

    std::ifstream in(file);
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) return Fail(file + ": not JSON");
    std::string why;
    std::vector<std::string> names;
    PathBelow(root, ragdoll->object(), names);
    Json* figure = Node(json, names, why);
    Json* component = figure ? ComponentOf(*figure, "FXRagdoll") : nullptr;
    if (!component) return Fail(file + ": " + (why.empty() ? "the FXRagdoll is not in this file" : why));

    Json bones = Json::array();
    if (command == "find") {
        if (!ragdoll->rigRoot) return Fail(file + ": the FXRagdoll has no rigRoot to search");
        ragdoll->FindObjects();
        for (const auto& body : ragdoll->rigidbodies) {
            if (!PathBelow(ragdoll->object(), body->object(), names)) {
                return Fail("the bone \"" + body->object().Path() + "\" is not below the figure");
            }
            bones.push_back(Joined(names) + ":Rigidbody");
        }
        if (ragdoll->animator && !component->contains("animator")) (*component)["animator"] = ".:Animator";
    } else {
        int removed = 0;
        for (const auto& body : ragdoll->rigidbodies) {
            if (!body) continue;
            PathBelow(root, body->object(), names);
            Json* bone = Node(json, names, why);
            if (!bone) return Fail(file + ": " + why);
            if (!bone->contains("components")) continue;
            Json kept = Json::array();
            for (Json& part : (*bone)["components"]) {
                if (IsPhysicsPart(part.value("type", std::string()))) {
                    ++removed;
                } else {
                    kept.push_back(part);
                }
            }
            (*bone)["components"] = kept;
        }
        std::printf("%d bone components removed\n", removed);
    }
    (*component)["rigidbodies"] = bones;
    std::ofstream out(file);
    out << json.dump(1) << "\n";
    if (!out) return Fail(file + ": cannot write");
    std::printf("%s: %zu bones\n", file.c_str(), bones.size());
    return 0;
}
