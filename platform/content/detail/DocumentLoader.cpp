/*
 * Reads content files as JSON and expands templates and scenes into plain object trees. ParseFile
 * refuses text that is too deep, invalid or uses reserved keys; ExpandDocument then walks the
 * parsed tree with an Expander, which swaps every instance for a copy of its template's expanded
 * root with the instance's own changes laid over it. Templates are fetched through the
 * TemplateSource callback, which is handed the chain of template names being expanded, so that
 * cycles and overlong chains are caught. The first error ends the work and carries the file and
 * JSON pointer it belongs to.
 */
#include "platform/content/detail/DocumentLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/detail/ContentLimits.h"
#include "platform/log/Utf8.h"

namespace platform::detail {
namespace {

// What an instance may carry. "components" is not among them: an instance changes its template's
// components through "set".
constexpr std::string_view kInstanceKeys[] = {"template", "name", "active", "layer", "position",
                                              "rotation", "scale", "set", "children"};
// The instance keys that simply replace the value on the copied template root; "set" and
// "children" are merged by their own steps.
constexpr std::string_view kHeaderKeys[] = {"name", "active", "layer", "position", "rotation", "scale"};

// Where an overriding value was written, kept under "$set" because the expanded tree mixes values
// from several files.
Json Origin(const std::string& file, const std::string& path) { return Json{{"file", file}, {"path", path}}; }

// A string member, or "" when it is absent or not a string (the caller reports the mismatch).
std::string StringMember(const Json& node, const char* key) {
    if (!node.is_object()) return {};
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The deepest nesting of lists and objects in a text, counted before parsing: the parser, the
// copies and the destructor of a parsed value all recurse.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // still count as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One past the limit settles the answer, so the rest of the text is not scanned.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned
            // count; such text is left for the parser to refuse.
            --depth;
        }
    }
    return deepest;
}

// "$file" and "$set" are the loader's own marks on expanded documents; authored content that
// used them would be taken for the loader's.
std::optional<std::string> ReservedKey(const Json& value, std::string& path) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // One path buffer serves the whole walk: a step is appended, and cut off again when
            // nothing was found below it. On a find it is left as it is, so the caller holds the
            // pointer to the offending key, such as "/children/0/$set".
            const std::size_t size = path.size();
            AppendPointerStep(path, key);
            if (key == "$file" || key == "$set") return "\"" + key + "\" is reserved for the loader";
            if (auto found = ReservedKey(member, path)) return found;
            path.resize(size);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::size_t size = path.size();
            path += "/" + std::to_string(i);
            if (auto found = ReservedKey(value[i], path)) return found;
            path.resize(size);
        }
    }
    return std::nullopt;
}

// Expands the tree of one file in place. The file name goes into errors and "$set" marks, and
// deepest_ gathers the deepest object level met, included templates counted. The chain and the
// template source are held by reference and must outlive the expander. After an error the tree may
// be half expanded and is not to be used.
class Expander {
public:
    Expander(std::string file, std::vector<std::string>& chain, const TemplateSource& templates)
        : file_(std::move(file)), chain_(chain), templates_(templates) {}

    std::optional<LoadError> Object(Json& node, const std::string& path, int depth = 1) {
        if (!node.is_object()) return Fail(path, "expected an object, got " + Describe(node));
        if (depth > kMaxObjectDepth) return Fail(path, ObjectDepthReason());
        // The root is level 1 and each child one more. An instance raises this further by the
        // depth of its template.
        deepest_ = std::max(deepest_, depth);
        if (node.contains("template")) return Instance(node, path, depth);
        return Children(node, path, depth);
    }

    // Object levels of the expanded document.
    int Deepest() const { return deepest_; }

private:
    std::optional<LoadError> Fail(const std::string& path, std::string reason) {
        return LoadError{file_, path, std::move(reason)};
    }

    static std::string ObjectDepthReason() {
        return "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep";
    }

    std::optional<LoadError> Children(Json& node, const std::string& path, int depth) {
        const auto children = node.find("children");
        if (children == node.end()) return std::nullopt;
        if (!children->is_array()) return Fail(path + "/children", "expected a list, got " + Describe(*children));
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (auto error = Object((*children)[i], path + "/children/" + std::to_string(i), depth + 1)) return error;
        }
        return std::nullopt;
    }

    // Builds the result in a copy of the template's expanded root and leaves `node` alone until
    // the end. The order matters: "set" is applied before the instance's own children are added,
    // so its paths reach only objects that came from the template.
    std::optional<LoadError> Instance(Json& node, const std::string& path, int depth) {
        for (const auto& [key, value] : node.items()) {
            if (std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), key) == std::end(kInstanceKeys)) {
                return Fail(path + PointerStep(key), "unknown field \"" + key + "\"");
            }
        }
        const Json& nameValue = node["template"];
        if (!nameValue.is_string()) return Fail(path + "/template", "expected a template name, got " + Describe(nameValue));
        const std::string name = nameValue.get<std::string>();
        // A name in the chain is still being expanded, so including it again would never end. With
        // A and B in the chain, an instance of A inside B is refused here.
        if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
            return Fail(path + "/template", "template \"" + name + "\" includes itself");
        }
        if (chain_.size() >= static_cast<std::size_t>(kMaxTemplateChain)) {
            return Fail(path + "/template",
                        "templates included more than " + std::to_string(kMaxTemplateChain) + " deep");
        }
        // The source gets the same chain, so templates expanded on the way are checked against
        // every name above them.
        Loaded<std::shared_ptr<const Document>> source = templates_(name, chain_);
        if (!source) {
            const LoadError& error = source.error();
            // A template that is simply not there is this file's fault; any other error is its own.
            if (error.reason == "not found") return Fail(path + "/template", "missing template \"" + name + "\"");
            return error;
        }
        // The template's root takes the instance's own level, hence the - 1: at level 60 a
        // template 5 deep reaches 64 and passes, one 6 deep reaches 65 and is refused. Its objects
        // are not walked again here, so the stored depth must stand in for them.
        if (depth - 1 + source.value()->depth > kMaxObjectDepth) return Fail(path + "/template", ObjectDepthReason());
        deepest_ = std::max(deepest_, depth - 1 + source.value()->depth);
        // The source document is shared and const, so each instance changes a copy of its own.
        Json copy = source.value()->root;
        for (std::string_view key : kHeaderKeys) {
            if (const auto it = node.find(key); it != node.end()) {
                copy[std::string(key)] = *it;
                // Replaces a mark left by an inner template, so the outermost file that set the
                // value is the one named.
                copy["$set"][std::string(key)] = Origin(file_, path + "/" + std::string(key));
            }
        }
        if (const auto set = node.find("set"); set != node.end()) {
            if (!set->is_object()) return Fail(path + "/set", "expected an object of \"Type.field\" values, got " + Describe(*set));
            for (const auto& [key, value] : set->items()) {
                if (auto error = Override(copy, key, value, path + "/set" + PointerStep(key))) return error;
            }
        }
        if (const auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) return Fail(path + "/children", "expected a list, got " + Describe(*children));
            for (std::size_t i = 0; i < children->size(); ++i) {
                // Added children are expanded first and then follow the template's own. Error
                // paths use the index in the instance's list, not the place in the merged one.
                // When the template has no children, push_back turns the fresh null member into a
                // list.
                Json child = (*children)[i];
                if (auto error = Object(child, path + "/children/" + std::to_string(i), depth + 1)) return error;
                copy["children"].push_back(std::move(child));
            }
        }
        // Comes last because nameValue, set and children refer into `node`. The copy has no
        // "template" or "set", so what remains is a plain object.
        node = std::move(copy);
        return std::nullopt;
    }

    // "Type.field" on the instance root, or "Child/Path:Type.field" below it.
    std::optional<LoadError> Override(Json& root, const std::string& key, const Json& value, const std::string& path) {
        // Splits at the last colon, then at the first dot: "Barrel/Tip:Light.color" gives the path
        // "Barrel/Tip", the type "Light" and the field "color". An object name may therefore hold
        // a colon itself. Without a colon the path is empty and the target stays the root.
        const auto colon = key.rfind(':');
        const std::string objectPath = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
        const auto dot = member.find('.');
        // Refuses a key without a dot, with nothing before it (".color") or with nothing after it
        // ("Light.").
        if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
            return Fail(path, "expected a key \"Type.field\" or \"Child/Path:Type.field\"");
        }
        const std::string type = member.substr(0, dot);
        const std::string field = member.substr(dot + 1);
        Json* target = &root;
        std::stringstream steps(objectPath);
        for (std::string step; std::getline(steps, step, '/');) {
            // Doubled or leading slashes are ignored: "/Barrel//Tip" finds the same object as
            // "Barrel/Tip".
            if (step.empty()) continue;
            Json* next = nullptr;
            if (const auto children = target->find("children"); children != target->end() && children->is_array()) {
                for (Json& child : *children) {
                    // The first child of that name wins. The tree is already expanded, so a nested
                    // instance is found under the name its own header gave it.
                    if (StringMember(child, "name") == step) {
                        next = &child;
                        break;
                    }
                }
            }
            if (!next) return Fail(path, "no object \"" + objectPath + "\" in the template");
            target = next;
        }
        Json* component = nullptr;
        if (const auto components = target->find("components");
            components != target->end() && components->is_array()) {
            for (Json& c : *components) {
                // With several components of one type, only the first is overridden.
                if (c.is_object() && StringMember(c, "type") == type) {
                    component = &c;
                    break;
                }
            }
        }
        if (!component) return Fail(path, "no component " + type + " to override");
        const std::vector<std::string> fields = ComponentRegistry::FieldNames(type);
        // "enabled" is accepted on any component without being looked up among the registered
        // fields. Only the field's name is checked here, not whether the value fits it.
        if (field != "enabled" && std::find(fields.begin(), fields.end(), field) == fields.end()) {
            return Fail(path, "unknown field \"" + field + "\" of " + type);
        }
        (*component)[field] = value;
        (*component)["$set"][field] = Origin(file_, path);
        return std::nullopt;
    }

    std::string file_;
    std::vector<std::string>& chain_;
    const TemplateSource& templates_;
    int deepest_ = 0;
};

// Looks for instances where Expander::Object does, on an object and down its "children", and lists
// each name once in the order met. Values of the wrong type are passed over silently, since
// expansion reports them. Templates included by those templates are not followed.
void CollectTemplates(const Json& node, std::vector<std::string>& names) {
    if (!node.is_object()) return;
    if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
        const std::string name = t->get<std::string>();
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) CollectTemplates(child, names);
    }
}

}  // namespace

bool NestedTooDeep(std::string_view text) { return NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth; }

std::string NestedTooDeepReason() {
    return "lists and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep";
}

Loaded<Json> ParseFile(const std::string& contentDir, const std::string& file) {
    std::ifstream in(contentDir + "/" + file, std::ios::binary);
    // The same wording that Instance compares with to blame a missing template on the file that
    // asked for it; the two must change together.
    if (!in) return LoadError{file, "", "not found"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (NestedTooDeep(text)) return LoadError{file, "", NestedTooDeepReason()};
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        // Parse errors and numbers beyond double range alike; the text may quote the file's bytes.
        const std::string what = e.what();
        // The library's messages open with a bracketed tag; only the text after the first "] " is
        // kept, or the whole message when there is none.
        const auto at = what.find("] ");
        return LoadError{file, "", "invalid JSON: " + ValidUtf8(at == std::string::npos ? what : what.substr(at + 2))};
    }
    std::string path;
    if (auto reason = ReservedKey(parsed, path)) return LoadError{file, path, *reason};
    return parsed;
}

Loaded<std::shared_ptr<const Document>> ExpandDocument(const std::string& kind, const std::string& name,
                                                       const std::string& file, Json root,
                                                       std::vector<std::string>& chain, const TemplateSource& templates) {
    if (!root.is_object()) return LoadError{file, "", "expected an object, got " + Describe(root)};
    Expander expander(file, chain, templates);
    if (kind == "scene") {
        for (const auto& [key, value] : root.items()) {
            // With "template" refused here, a scene's root is never an instance, and Object goes
            // straight on to its children.
            if (key != "name" && key != "children") return LoadError{file, PointerStep(key), "unknown field \"" + key + "\""};
        }
        if (!root.contains("children")) root["children"] = Json::array();
        if (auto error = expander.Object(root, "")) return *error;
    } else {
        // A template's name is in the chain only while its own tree is expanded. It is taken off
        // before the error is looked at, so the caller gets the chain back unchanged on both
        // outcomes.
        chain.push_back(name);
        auto error = expander.Object(root, "");
        chain.pop_back();
        if (error) return *error;
        // A template whose root is itself an instance already holds the "$file" copied from the
        // inner template, and that one stays; the values it overrides name their own file in
        // "$set".
        if (!root.contains("$file")) root["$file"] = file;
    }
    auto document = std::make_shared<Document>();
    // Read by Instance when another document includes this one.
    document->depth = expander.Deepest();
    document->kind = kind;
    document->name = name;
    document->file = file;
    document->root = std::move(root);
    return std::shared_ptr<const Document>(std::move(document));
}

std::vector<std::string> DirectTemplates(const Json& root) {
    std::vector<std::string> names;
    CollectTemplates(root, names);
    return names;
}

}  // namespace platform::detail
