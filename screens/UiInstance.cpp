/*
 * Makes a UI object from a template and checks that it has the component its caller needs. Both
 * steps log their failure with a null result, so callers test only the pointer.
 */
#include "screens/UiInstance.h"

#include <string>

#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace gyre {

platform::SceneObject* InstantiateUi(platform::World& world, const platform::TemplateRef& prefab, platform::Transform& parent,
                                     const char* owner) {
    if (prefab.empty()) {
        platform::Log::Error(std::string(owner) + ": no template set");
        return nullptr;
    }
    auto made = platform::Assets::Instantiate(world, prefab.name, &parent);
    if (!made) {
        platform::Log::Error(made.error().Message());
        return nullptr;
    }
    return made.value();
}

platform::Component* RequireOn(platform::SceneObject& made, platform::Component* found, const char* owner,
                               const char* typeName) {
    if (found) return found;
    platform::Log::Error(std::string(owner) + ": template object \"" + made.name() + "\" has no " + typeName);
    // The object already hangs under the parent, so it is destroyed here; the message above must
    // read its name first.
    made.world().Destroy(made);
    return nullptr;
}

}  // namespace gyre
