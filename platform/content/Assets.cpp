/*
 * Finds content by kind and name, loads it and keeps the results in one set of caches behind a
 * single mutex. Templates and scenes pass through LoadDocument, which parses and expands them into
 * shared documents that SceneBuilder then turns into objects; records are reflected straight from
 * their JSON into Record instances. Preloading follows the "kind:name" strings inside documents to
 * fetch what they lead to. Names are checked by SafeName before they become part of a path, and
 * failures travel back as LoadError values.
 */
#include "platform/content/Assets.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/content/Record.h"
#include "platform/content/detail/DocumentLoader.h"
#include "platform/content/detail/JsonFieldReader.h"
#include "platform/content/detail/SceneBuilder.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// The order of extensions matters: PathOf returns the first one that exists.
struct KindInfo {
    std::string_view kind;
    std::string_view folder;
    std::initializer_list<std::string_view> extensions;
};

const KindInfo kKinds[] = {
    {"template", "templates", {".json"}}, {"scene", "scenes", {".json"}},      {"record", "data", {".json"}},
    {"audio", "audio", {".wav", ".ogg"}},  {"sprite", "sprites", {".png"}},     {"material", "materials", {".json"}},
    {"mesh", "meshes", {".json", ".obj"}}, {"font", "fonts", {".ttf", ".otf"}},
};

const KindInfo* FindKind(std::string_view kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) return &info;
    }
    return nullptr;
}

// A name from content must stay inside its folder.
bool SafeName(std::string_view name) {
    // Refusing both separators as well as "." and ".." leaves a name no way to step into another
    // folder, since callers join it to a path as plain text.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
        return false;
    }
    // Reading the bytes as unsigned lets those from 0x80 up, as in UTF-8 names, pass; as signed
    // values they would be negative and fall under the 0x20 test.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

struct Caches {
    // Recursive because LoadDocument calls itself for included templates while it still holds the
    // lock.
    std::recursive_mutex mutex;
    std::string root = "content";
    // Keyed by "kind:name", so a scene and a template may share a name. Shared ownership keeps a
    // document alive for whoever holds it after the cache is cleared.
    std::map<std::string, std::shared_ptr<const detail::Document>, std::less<>> documents;
    // A broken file is read and reported once; every file that includes it gets the same error.
    std::map<std::string, LoadError, std::less<>> failures;
    std::map<std::string, std::unique_ptr<Record>, std::less<>> records;
    // Records dropped from the cache stay alive: components keep plain pointers to the records
    // they were given, and a cleared cache (a new content root, a rewritten file) must not pull
    // them away. Later lookups load the files afresh.
    std::vector<std::unique_ptr<Record>> retired;

    // Moving the owning pointers leaves each Record at its address, so plain pointers handed out
    // earlier stay valid.
    void RetireRecords() {
        for (auto& [name, record] : records) retired.push_back(std::move(record));
        records.clear();
    }
    // Names whose fields are being read right now; meeting one of them again means a record leads
    // back to itself.
    std::set<std::string, std::less<>> recordsLoading;
    std::map<std::string, LoadError, std::less<>> recordFailures;
    std::set<std::string, std::less<>> recordsReported;  // broken records whose error was logged
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

Loaded<std::shared_ptr<const detail::Document>> LoadDocument(const std::string& kind, const std::string& name,
                                                             std::vector<std::string>& chain) {
    // The lock is held through parsing and expansion, so a second thread asking for the same
    // document waits and then finds the finished result instead of parsing it again.
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    const std::string key = kind + ":" + name;
    if (const auto it = caches.documents.find(key); it != caches.documents.end()) return it->second;
    if (const auto it = caches.failures.find(key); it != caches.failures.end()) return it->second;
    // Used without a null check: callers pass only "template" or "scene", both of which have a row
    // in kKinds. Document turns other kinds away.
    const KindInfo* info = FindKind(kind);
    const std::string file = std::string(info->folder) + "/" + name + ".json";
    if (!SafeName(name)) return LoadError{file, "", "not found"};
    Loaded<detail::Json> parsed = detail::ParseFile(caches.root, file);
    if (!parsed) {
        // A missing file may still be written (tests, tools); only broken ones are remembered.
        if (parsed.error().reason != "not found") caches.failures.emplace(key, parsed.error());
        return parsed.error();
    }
    // Expansion calls back here for each included template, on the same thread and with its own
    // chain of names, so included templates end up in the cache as well.
    const detail::TemplateSource templates = [](const std::string& templateName, std::vector<std::string>& inner) {
        return LoadDocument("template", templateName, inner);
    };
    auto document = detail::ExpandDocument(kind, name, file, std::move(parsed.value()), chain, templates);
    if (document) {
        caches.documents[key] = document.value();
    } else if (document.error().file == file && chain.empty()) {
        // Only a failure of the file on its own: how deep it was included may be what failed.
        caches.failures.emplace(key, document.error());
    }
    return document;
}

}  // namespace

void Assets::Root(const std::string& contentDir) {
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    caches.root = contentDir;
    // Everything remembered belongs to the old folder, failures included: a name that was broken
    // there may be fine in the new one.
    caches.documents.clear();
    caches.failures.clear();
    caches.recordFailures.clear();
    caches.recordsReported.clear();
    caches.recordFailures.clear();
    caches.recordsReported.clear();
    caches.RetireRecords();
}

const std::string& Assets::Root() { return TheCaches().root; }

void Assets::ClearCache() {
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    caches.documents.clear();
    caches.failures.clear();
    caches.RetireRecords();
}

Loaded<std::shared_ptr<const detail::Document>> Assets::Document(std::string_view kind, std::string_view name) {
    // LoadDocument relies on this check, as it needs a known kind and reads only ".json" files.
    if (kind != "template" && kind != "scene") return LoadError{std::string(name), "", "not a template or scene"};
    // An empty chain marks a load that nothing includes, which is the case where LoadDocument may
    // remember an expansion failure.
    std::vector<std::string> chain;
    return LoadDocument(std::string(kind), std::string(name), chain);
}

namespace {
// Instantiation is game-thread work; its time is kept for the benchmarks' shares.
double instantiationSeconds = 0;
// Instantiate calls in progress. Only the outermost adds its time: an outer call of 5 ms with an
// inner one of 2 ms adds 5 ms, not 7.
int instantiationDepth = 0;
}  // namespace

double Assets::InstantiationSeconds() { return instantiationSeconds; }

Loaded<SceneObject*> Assets::Instantiate(World& world, std::string_view templateName, Transform* parent) {
    const auto began = std::chrono::steady_clock::now();
    ++instantiationDepth;
    // The lambda gathers the early error return and the normal one, so both go through the depth
    // count and the timing below.
    auto made = [&]() -> Loaded<SceneObject*> {
        auto document = Document("template", templateName);
        if (!document) return document.error();
        return detail::SceneBuilder(world).BuildTemplate(*document.value(), parent);
    }();
    if (--instantiationDepth == 0)
        instantiationSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return made;
}

Loaded<SceneObject*> Assets::InstantiateKept(World& world, std::string_view templateName) {
    Loaded<SceneObject*> made = Instantiate(world, templateName);
    // Only a successful build has an object to mark; an error is passed on untouched.
    if (made) world.KeepAcrossScenes(*made.value());
    return made;
}

Loaded<std::vector<SceneObject*>> Assets::BuildScene(World& world, std::string_view sceneName) {
    auto document = Document("scene", sceneName);
    if (!document) return document.error();
    return detail::SceneBuilder(world).BuildScene(*document.value());
}

std::optional<LoadError> Assets::Check(std::string_view kind, std::string_view name) {
    // Records have no scene objects to build, so loading one is the whole check. A good record
    // stays in the cache afterwards.
    if (kind == "record") {
        Loaded<const Record*> record = TryLoadRecord(std::string(name));
        return record ? std::nullopt : std::optional<LoadError>(record.error());
    }
    auto document = Document(kind, name);
    if (!document) return document.error();
    // Built in a world of its own that never runs, so no game code is called.
    World scratch;
    detail::SceneBuilder builder(scratch);
    // Must be set before building, so that the objects are put together without being awakened.
    builder.Awakens(false);
    if (kind == "scene") {
        auto built = builder.BuildScene(*document.value());
        if (!built) return built.error();
    } else {
        auto built = builder.BuildTemplate(*document.value(), nullptr);
        if (!built) return built.error();
    }
    return std::nullopt;
}

namespace {
using KindReader = void (*)(const std::string& name);

// Has a mutex of its own, apart from the one guarding the caches.
struct KindReaders {
    std::mutex mutex;
    std::map<std::string, KindReader, std::less<>> readers;
};

KindReaders& TheKindReaders() {
    static KindReaders readers;
    return readers;
}

// Copies the function pointer out under the lock, so the reader itself runs with the lock released
// and may take its time. A null result means no reader is registered for the kind.
KindReader ReaderOf(std::string_view kind) {
    KindReaders& all = TheKindReaders();
    std::lock_guard lock(all.mutex);
    const auto it = all.readers.find(kind);
    return it == all.readers.end() ? nullptr : it->second;
}

// The content a document names in its fields ("template:PF Blast", "record:Audio Explosion",
// "audio:Blast 1"): what its components make and play while the game runs.
void CollectNamed(const detail::Json& node, std::set<std::string>& seen, std::vector<std::string>& found) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        const std::size_t colon = text.find(':');
        // The first colon splits kind from name: "audio:Blast 1" gives "audio" and "Blast 1". Text
        // with nothing before or after that colon is not a reference.
        if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return;
        const std::string_view kind = std::string_view(text).substr(0, colon);
        // The kind is tested before the insert, so ordinary text containing a colon never enters
        // seen. A name already in seen is not queued again.
        if ((kind == "template" || kind == "record" || ReaderOf(kind)) && seen.insert(text).second) found.push_back(text);
        return;
    }
    if (node.is_object() || node.is_array()) {
        for (const detail::Json& child : node) CollectNamed(child, seen, found);
    }
}

// Reads everything the documents name, and what that names in turn, so nothing is first read from
// disk in the frame that makes or plays it. A name that does not load is left to fail where it is
// used, as before.
void PreloadNamed(std::vector<std::shared_ptr<const detail::Document>> documents, std::set<std::string>& seen) {
    std::vector<std::string> found;
    for (const auto& document : documents) CollectNamed(document->root, seen, found);
    // Works in rounds: each one reads the names found by the last and gathers new ones. Since seen
    // admits a name only once, templates that name each other in a circle still let the loop end.
    while (!found.empty()) {
        // The batch is moved out first because CollectNamed appends to found during the loop,
        // which would invalidate iterators into it.
        const std::vector<std::string> now = std::move(found);
        found.clear();
        for (const std::string& named : now) {
            const std::size_t colon = named.find(':');
            const std::string_view kind = std::string_view(named).substr(0, colon);
            const std::string name = named.substr(colon + 1);
            if (kind == "template") {
                if (auto document = Assets::Document("template", name)) CollectNamed(document.value()->root, seen, found);
            } else if (kind == "record") {
                // Records name templates and sounds too (a weapon's bullet, a sound's clips).
                if (!SafeName(name)) continue;
                // The record is parsed only to find the names in it; no Record is created or
                // cached here. ParseFile is called directly, hence the SafeName check above.
                if (auto record = detail::ParseFile(Assets::Root(), "data/" + name + ".json")) CollectNamed(record.value(), seen, found);
            } else if (const KindReader read = ReaderOf(kind)) {
                read(name);
            }
        }
    }
}
}  // namespace

void Assets::PreloadsKind(std::string_view kind, void (*read)(const std::string& name)) {
    KindReaders& all = TheKindReaders();
    std::lock_guard lock(all.mutex);
    // Registering a kind again replaces its earlier reader.
    all.readers.insert_or_assign(std::string(kind), read);
}

std::optional<LoadError> Assets::PreloadTemplate(std::string_view templateName) {
    auto document = Document("template", templateName);
    if (!document) return document.error();
    // The template starts out as seen, so a reference back to it from something it names is not
    // followed again.
    std::set<std::string> seen{"template:" + std::string(templateName)};
    PreloadNamed({document.value()}, seen);
    return std::nullopt;
}

std::optional<LoadError> Assets::Preload(std::string_view sceneName, const std::function<void(float)>& progress) {
    const std::string file = "scenes/" + std::string(sceneName) + ".json";
    if (!SafeName(sceneName)) return LoadError{file, "", "not found"};
    // A first parse of the raw scene, only to learn which templates it uses directly, so that
    // progress can be counted before the full expansion.
    Loaded<detail::Json> raw = detail::ParseFile(Root(), file);
    if (!raw) return raw.error();
    const std::vector<std::string> templates = detail::DirectTemplates(raw.value());
    // One step per template and one for the scene: with three templates progress reports 0.25, 0.5
    // and 0.75, then 1 at the end.
    const float steps = static_cast<float>(templates.size() + 1);
    std::set<std::string> seen;
    // These are loaded by the loop below, so PreloadNamed need not queue them.
    for (const std::string& name : templates) seen.insert("template:" + name);
    std::vector<std::shared_ptr<const detail::Document>> loaded;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // Errors surface with the scene below, named at the place that uses the template.
        if (auto document = Document("template", templates[i])) loaded.push_back(document.value());
        if (progress) progress(static_cast<float>(i + 1) / steps);
    }
    // Comes after the templates so that expansion finds them in the cache.
    auto document = Document("scene", sceneName);
    if (document) loaded.push_back(document.value());
    // Runs even if the scene failed, so whatever the loaded templates name is still read ahead.
    PreloadNamed(std::move(loaded), seen);
    if (progress) progress(1.0f);
    return document ? std::nullopt : std::optional<LoadError>(document.error());
}

// Answers from the cache first, then from remembered failures, and only then reads the file. The
// returned pointer stays good after the caches are cleared, because records are retired rather
// than destroyed.
Loaded<const Record*> Assets::TryLoadRecord(const std::string& name) {
    Caches& caches = TheCaches();
    std::lock_guard lock(caches.mutex);
    // Records are looked up on every use (a shot's sound): a cached one costs no allocation.
    if (const auto it = caches.records.find(name); it != caches.records.end()) return it->second.get();
    if (const auto it = caches.recordFailures.find(name); it != caches.recordFailures.end()) return it->second;
    const std::string file = "data/" + name + ".json";
    if (!SafeName(name)) return LoadError{file, "", "not found"};
    // If reading record A leads to B and B asks for A, the inner request finds A still loading and
    // fails here instead of recursing without end.
    if (caches.recordsLoading.contains(name)) return LoadError{file, "", "record \"" + name + "\" refers to itself"};
    Loaded<detail::Json> parsed = detail::ParseFile(caches.root, file);
    if (!parsed) {
        // The reason text is all that tells a missing file from a broken one, so it must match the
        // wording ParseFile uses.
        if (parsed.error().reason != "not found") caches.recordFailures.emplace(name, parsed.error());
        return parsed.error();
    }
    const detail::Json& json = parsed.value();
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        return LoadError{file, "/type", "a record needs a \"type\""};
    }
    std::unique_ptr<Record> record = RecordRegistry::Create(json["type"].get<std::string>());
    if (!record) return LoadError{file, "/type", "unknown record type " + detail::Describe(json["type"])};
    // The name is marked only while Reflect runs and is erased before the errors are examined, so
    // a failed load does not leave it looking like a cycle.
    caches.recordsLoading.insert(name);
    detail::BuildState state;
    const detail::ReadPlace place{file, ""};
    detail::JsonFieldReader reader = detail::JsonFieldReader::ForObject(json, place, state);
    record->Reflect(reader);
    caches.recordsLoading.erase(name);
    if (!state.error) {
        // Asked after Reflect, when the fields the type knows have been claimed; what is left over
        // is often a misspelling. Skipped after an earlier error, so the first one is the one
        // reported.
        if (auto key = reader.UnclaimedKey()) state.Fail(file, detail::PointerStep(*key), "unknown field \"" + *key + "\"");
    }
    if (!state.error && (!state.refs.empty() || !state.events.empty())) {
        // Points the error at the first object reference or, if there are none, at the first event
        // binding.
        const std::string& at = state.refs.empty() ? state.events.front().path : state.refs.front().path;
        state.Fail(file, at, "a record cannot refer to scene objects or bind events");
    }
    if (state.error) {
        // Only its own faults: one in a record it names may be mended by loading that one afresh.
        if (state.error->file == file) caches.recordFailures.emplace(name, *state.error);
        return *state.error;
    }
    record->assetName_ = name;
    // Taken before the move below, which leaves record empty.
    const Record* loaded = record.get();
    caches.records[name] = std::move(record);
    return loaded;
}

const Record* Assets::LoadRecord(const std::string& name) {
    Loaded<const Record*> record = TryLoadRecord(name);
    if (!record) {
        Caches& caches = TheCaches();
        // TryLoadRecord has released the lock by now; it is taken again to guard recordsReported.
        std::lock_guard lock(caches.mutex);
        // Once per broken record, not once per use.
        if (caches.recordsReported.insert(name).second) Log::Error(record.error().Message());
        return nullptr;
    }
    return record.value();
}

bool Assets::Exists(std::string_view kind, std::string_view name) { return !PathOf(kind, name).empty(); }

std::string Assets::PathOf(std::string_view kind, std::string_view name) {
    const KindInfo* info = FindKind(kind);
    if (!info || !SafeName(name)) return {};
    // With both "Blast 1.wav" and "Blast 1.ogg" present, the audio path is the .wav, as it is
    // listed first. An empty string means that no file matched.
    for (std::string_view extension : info->extensions) {
        std::string path = Root() + "/" + std::string(info->folder) + "/" + std::string(name) + std::string(extension);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return {};
}

std::vector<std::string> Assets::List(std::string_view kind) {
    std::vector<std::string> names;
    const KindInfo* info = FindKind(kind);
    if (!info) return names;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so the list is simply empty.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Root() + "/" + std::string(info->folder), ec)) {
        const std::string extension = entry.path().extension().string();
        for (std::string_view allowed : info->extensions) {
            if (entry.is_regular_file() && extension == allowed) names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
