#pragma once
// Creates scene objects from an expanded document, wires their references and events, and
// gives them their lifecycle only when the whole tree is sound. On an error nothing remains.
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/content/detail/Document.h"
#include "platform/content/detail/JsonFieldReader.h"

namespace platform {
class World;
class Transform;
}  // namespace platform

namespace platform::detail {

class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}
    // Off: the objects get no lifecycle calls (checking content without running it).
    void Awakens(bool awakens) { awakens_ = awakens; }

    // A template document: one root object under `parent`.
    Loaded<SceneObject*> BuildTemplate(const Document& document, Transform* parent);
    // A scene document: its root objects.
    Loaded<std::vector<SceneObject*>> BuildScene(const Document& document);

private:
    SceneObject* BuildObject(const Json& node, Transform* parent, PlaceLink place);
    void BuildComponent(SceneObject& object, const Json& node, const PlaceLink& place);
    struct Target {
        SceneObject* object = nullptr;
        Component* component = nullptr;  // set when the text names a type ("path:Type")
    };
    // Looks up "path" or "path:Type"; false (and the error set) when it names nothing.
    bool FindTarget(const std::string& text, SceneObject* owner, SceneObject* documentRoot, const std::string& file,
                    const std::string& path, Target& target);
    void ResolveReferences();
    void ResolveEvent(const PendingEvent& pending);
    // The object a path names from `owner` ("Child", "../Sibling", "/Root/Child"), or nullptr.
    SceneObject* FindObject(std::string_view path, SceneObject* owner, SceneObject* documentRoot) const;
    bool Finish(std::vector<SceneObject*>& roots);

    World& world_;
    bool awakens_ = true;
    BuildState state_;
    std::vector<SceneObject*> sceneRoots_;
};

}  // namespace platform::detail
