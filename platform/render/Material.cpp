/*
 * Loads materials by name and shares them through a cache for the whole process. A load parses the
 * JSON file, lets Reflect fill the fields, rejects keys that Reflect did not ask for, and then
 * loads the texture. An error at any of these steps is returned to the caller.
 */
#include "platform/render/Material.h"

#include <map>
#include <mutex>

#include "platform/content/Assets.h"
#include "platform/content/detail/DocumentLoader.h"
#include "platform/content/detail/JsonFieldReader.h"

namespace platform {

void Material::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("texture", texture);
    v.Field("lit", lit);
    v.Field("blend", blend);
    v.Field("doubleSided", doubleSided);
}

Loaded<std::shared_ptr<const Material>> Material::Load(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Material>> cache;
    // Held for the whole load, so two threads asking for one name cannot both build it.
    std::lock_guard lock(mutex);
    const std::string file = "materials/" + name + ".json";
    // The content root is part of the key, so one name under two roots gives two separate entries.
    const std::string key = Assets::Root() + "\n" + name;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    if (!Assets::Exists("material", name)) return LoadError{file, "", "not found"};
    Loaded<detail::Json> parsed = detail::ParseFile(Assets::Root(), file);
    if (!parsed) return parsed.error();
    if (!parsed.value().is_object()) return LoadError{file, "", "expected an object, got " + detail::Describe(parsed.value())};
    auto material = std::make_shared<Material>();
    detail::BuildState state;
    const detail::ReadPlace place{file, ""};
    detail::JsonFieldReader reader = detail::JsonFieldReader::ForObject(parsed.value(), place, state);
    material->Reflect(reader);
    // Needs Reflect to have run, since that claims the known keys. An earlier read error is kept
    // and reported instead.
    if (!state.error) {
        if (auto unknown = reader.UnclaimedKey()) state.Fail(file, detail::PointerStep(*unknown), "unknown field \"" + *unknown + "\"");
    }
    if (state.error) return *state.error;
    if (!material->texture.empty()) {
        auto image = Texture::Load(material->texture.name);
        if (!image) return image.error();
        material->image = image.value();
    }
    // Reached only on success, so a failed load is not remembered and the next call tries the file
    // again.
    cache[key] = material;
    return std::shared_ptr<const Material>(material);
}

std::shared_ptr<const Material> Material::Default() {
    static const auto material = std::make_shared<const Material>();
    return material;
}

}  // namespace platform
