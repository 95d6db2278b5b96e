/*
 * Turns a mesh file into checked, shared, read-only triangle data. Load looks in a cache first,
 * then parses the file, reads each list with ReadList and lets Problem compare the lists before
 * the mesh is stored. Failures are returned without being cached, so a later call tries again.
 */
#include "platform/content/MeshData.h"

#include <map>
#include <mutex>

#include "platform/content/Assets.h"
#include "platform/content/detail/DocumentLoader.h"

namespace platform {
namespace {

// A missing key is no error and leaves the list empty. The first bad element stops the reading,
// and its index goes into the path, as in "/vertices/3".
template <class T>
std::optional<LoadError> ReadList(const detail::Json& json, const char* key, std::vector<T>& out, const std::string& file) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (!it->is_array()) return LoadError{file, std::string("/") + key, "expected a list, got " + detail::Describe(*it)};
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (auto reason = detail::Read((*it)[i], out[i])) {
            return LoadError{file, std::string("/") + key + "/" + std::to_string(i), *reason};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MeshData::Problem() const {
    if (indices.size() % 3 != 0) return "the index count is not a multiple of 3";
    for (std::uint32_t index : indices) {
        // With 4 vertices, 0 to 3 are valid and 4 is refused.
        if (index >= vertices.size()) return "index " + std::to_string(index) + " is past the last vertex";
    }
    // An empty optional list means the mesh has none; otherwise it needs one entry per vertex.
    if (!normals.empty() && normals.size() != vertices.size()) return "normals and vertices differ in count";
    if (!colors.empty() && colors.size() != vertices.size()) return "colors and vertices differ in count";
    if (!uvs.empty() && uvs.size() != vertices.size()) return "uvs and vertices differ in count";
    return std::nullopt;
}

Loaded<std::shared_ptr<const MeshData>> MeshData::Load(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const MeshData>> cache;
    // Held through the parse as well, so two threads asking for the same mesh do not both read it.
    std::lock_guard lock(mutex);
    const std::string file = "meshes/" + name + ".json";
    const std::string root = Assets::Root();
    // The root is part of the key, so a different content folder does not get meshes cached from
    // another.
    const std::string key = root + "\n" + name;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    if (!Assets::Exists("mesh", name)) return LoadError{file, "", "not found"};
    Loaded<detail::Json> parsed = detail::ParseFile(root, file);
    if (!parsed) return parsed.error();
    const detail::Json& json = parsed.value();
    if (!json.is_object()) return LoadError{file, "", "expected an object, got " + detail::Describe(json)};
    auto mesh = std::make_shared<MeshData>();
    // Read as signed so that a negative index is reported as such instead of wrapping to a huge
    // unsigned number.
    std::vector<int> indices;
    for (auto error : {ReadList(json, "vertices", mesh->vertices, file), ReadList(json, "normals", mesh->normals, file),
                       ReadList(json, "colors", mesh->colors, file), ReadList(json, "uvs", mesh->uvs, file),
                       ReadList(json, "indices", indices, file)}) {
        if (error) return *error;
    }
    for (int index : indices) {
        if (index < 0) return LoadError{file, "/indices", "indices cannot be negative"};
        mesh->indices.push_back(static_cast<std::uint32_t>(index));
    }
    if (auto problem = mesh->Problem()) return LoadError{file, "", *problem};
    cache[key] = mesh;
    return std::shared_ptr<const MeshData>(mesh);
}

}  // namespace platform
