#include "platform/content/detail/DocumentLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/ComponentRegistry.h"

namespace platform::detail {
namespace {

constexpr std::string_view kInstanceKeys[] = {"template", "name", "active", "layer", "position",
                                              "rotation", "scale", "set", "children"};
constexpr std::string_view kHeaderKeys[] = {"name", "active", "layer", "position", "rotation", "scale"};

Json Origin(const std::string& file, const std::string& path) { return Json{{"file", file}, {"path", path}}; }

class Expander {
public:
    Expander(std::string file, std::vector<std::string>& chain, const TemplateSource& templates)
        : file_(std::move(file)), chain_(chain), templates_(templates) {}

    std::optional<LoadError> Object(Json& node, const std::string& path) {
        if (!node.is_object()) return Fail(path, "expected an object, got " + Describe(node));
        if (node.contains("template")) return Instance(node, path);
        return Children(node, path);
    }

private:
    std::optional<LoadError> Fail(const std::string& path, std::string reason) {
        return LoadError{file_, path, std::move(reason)};
    }

    std::optional<LoadError> Children(Json& node, const std::string& path) {
        const auto children = node.find("children");
        if (children == node.end()) return std::nullopt;
        if (!children->is_array()) return Fail(path + "/children", "expected a list, got " + Describe(*children));
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (auto error = Object((*children)[i], path + "/children/" + std::to_string(i))) return error;
        }
        return std::nullopt;
    }

    std::optional<LoadError> Instance(Json& node, const std::string& path) {
        for (const auto& [key, value] : node.items()) {
            if (std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), key) == std::end(kInstanceKeys)) {
                return Fail(path + PointerStep(key), "unknown field \"" + key + "\"");
            }
        }
        const Json& nameValue = node["template"];
        if (!nameValue.is_string()) return Fail(path + "/template", "expected a template name, got " + Describe(nameValue));
        const std::string name = nameValue.get<std::string>();
        if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
            return Fail(path + "/template", "template \"" + name + "\" includes itself");
        }
        Loaded<std::shared_ptr<const Document>> source = templates_(name, chain_);
        if (!source) {
            const LoadError& error = source.error();
            // A template that is simply not there is this file's fault; any other error is its own.
            if (error.reason == "not found") return Fail(path + "/template", "missing template \"" + name + "\"");
            return error;
        }
        Json copy = source.value()->root;
        for (std::string_view key : kHeaderKeys) {
            if (const auto it = node.find(key); it != node.end()) {
                copy[std::string(key)] = *it;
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
                Json child = (*children)[i];
                if (auto error = Object(child, path + "/children/" + std::to_string(i))) return error;
                copy["children"].push_back(std::move(child));
            }
        }
        node = std::move(copy);
        return std::nullopt;
    }

    // "Type.field" on the instance root, or "Child/Path:Type.field" below it.
    std::optional<LoadError> Override(Json& root, const std::string& key, const Json& value, const std::string& path) {
        const auto colon = key.rfind(':');
        const std::string objectPath = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
        const auto dot = member.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
            return Fail(path, "expected a key \"Type.field\" or \"Child/Path:Type.field\"");
        }
        const std::string type = member.substr(0, dot);
        const std::string field = member.substr(dot + 1);
        Json* target = &root;
        std::stringstream steps(objectPath);
        for (std::string step; std::getline(steps, step, '/');) {
            if (step.empty()) continue;
            Json* next = nullptr;
            if (target->contains("children")) {
                for (Json& child : (*target)["children"]) {
                    if (child.value("name", "") == step) {
                        next = &child;
                        break;
                    }
                }
            }
            if (!next) return Fail(path, "no object \"" + objectPath + "\" in the template");
            target = next;
        }
        Json* component = nullptr;
        if (target->contains("components")) {
            for (Json& c : (*target)["components"]) {
                if (c.value("type", "") == type) {
                    component = &c;
                    break;
                }
            }
        }
        if (!component) return Fail(path, "no component " + type + " to override");
        const std::vector<std::string> fields = ComponentRegistry::FieldNames(type);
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
};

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

Loaded<Json> ParseFile(const std::string& contentDir, const std::string& file) {
    std::ifstream in(contentDir + "/" + file, std::ios::binary);
    if (!in) return LoadError{file, "", "not found"};
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        const auto at = what.find("parse error");
        return LoadError{file, "", "invalid JSON: " + (at == std::string::npos ? what : what.substr(at))};
    }
}

Loaded<std::shared_ptr<const Document>> ExpandDocument(const std::string& kind, const std::string& name,
                                                       const std::string& file, Json root,
                                                       std::vector<std::string>& chain, const TemplateSource& templates) {
    if (!root.is_object()) return LoadError{file, "", "expected an object, got " + Describe(root)};
    Expander expander(file, chain, templates);
    if (kind == "scene") {
        for (const auto& [key, value] : root.items()) {
            if (key != "name" && key != "children") return LoadError{file, PointerStep(key), "unknown field \"" + key + "\""};
        }
        if (!root.contains("children")) root["children"] = Json::array();
        if (auto error = expander.Object(root, "")) return *error;
    } else {
        chain.push_back(name);
        auto error = expander.Object(root, "");
        chain.pop_back();
        if (error) return *error;
        if (!root.contains("$file")) root["$file"] = file;
    }
    auto document = std::make_shared<Document>();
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
