#pragma once
// The content folder: templates and scenes by name, records, and which asset files exist.
// Parsed files are cached; a bad file is reported with its path and never half-loaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/LoadError.h"

namespace platform {

class Record;
class SceneObject;
class Transform;
class World;

namespace detail {
struct Document;
}

class Assets {
public:
    // The content folder every name is looked up in; clears the caches.
    static void Root(const std::string& contentDir);
    static const std::string& Root();
    static void ClearCache();

    // A deep copy of the named template, created and awakened in `world` under `parent`.
    static Loaded<SceneObject*> Instantiate(World& world, std::string_view templateName, Transform* parent = nullptr);
    // Game-thread seconds spent in Instantiate since the program started (nested calls counted once).
    static double InstantiationSeconds();
    // A template's objects with the process-wide singletons' rule: created once, kept across scenes.
    static Loaded<SceneObject*> InstantiateKept(World& world, std::string_view templateName);

    // Builds the named scene's root objects in `world` (objects already there are left alone).
    static Loaded<std::vector<SceneObject*>> BuildScene(World& world, std::string_view sceneName);

    // Parses, expands and checks a template or scene without creating it in a running world.
    static std::optional<LoadError> Check(std::string_view kind, std::string_view name);
    // Parses and expands a scene and every template it uses, for background loading; any thread.
    // `progress` hears a rising fraction, ending at 1.
    // Also reads what they name in their fields (templates, records, sounds), and what that names.
    static std::optional<LoadError> Preload(std::string_view sceneName, const std::function<void(float)>& progress = {});
    // The same for one template: it and everything it names, before its first use.
    static std::optional<LoadError> PreloadTemplate(std::string_view templateName);
    // How a preload reads ahead an asset of `kind` that content names ("audio": decoded once and
    // kept). Called from the loading thread.
    static void PreloadsKind(std::string_view kind, void (*read)(const std::string& name));

    // The record of this name, loaded once; nullptr (and an error in the log) when it can't be.
    static const Record* LoadRecord(const std::string& name);
    static Loaded<const Record*> TryLoadRecord(const std::string& name);

    // Whether content/<folder of kind>/<name>.<ext> exists, and its path.
    static bool Exists(std::string_view kind, std::string_view name);
    static std::string PathOf(std::string_view kind, std::string_view name);
    // Names of every file of a kind, sorted.
    static std::vector<std::string> List(std::string_view kind);

    static Loaded<std::shared_ptr<const detail::Document>> Document(std::string_view kind, std::string_view name);
};

}  // namespace platform
