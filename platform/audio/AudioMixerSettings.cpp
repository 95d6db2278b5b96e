/*
 * Turns the mixer's JSON into a flat list of groups that refer to their parents by index. Load
 * fetches the text and hands it to Parse, which checks nesting and syntax and then lets a Reader
 * walk the tree down from "master". The first error met ends the walk and is passed straight back
 * up, so a caller gets either a whole tree or one error with its place in the document.
 */
#include "platform/audio/AudioMixerSettings.h"

#include "platform/content/detail/ContentLimits.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

// The state of one parse. The two sets span the whole tree, so a name may not recur even under a
// different parent. The file name is held by reference and must outlive the reader.
struct Reader {
    const std::string& file;
    AudioMixerSettings settings;
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> exposed;

    std::optional<LoadError> Fail(const std::string& path, std::string reason) const {
        return LoadError{file, path, std::move(reason)};
    }

    std::optional<LoadError> ReadGroup(const Json& json, const std::string& path, int parent) {
        if (!json.is_object()) return Fail(path, "expected a group object");
        // Unknown keys are refused because a misspelt "volume" would otherwise leave the group at
        // 0 dB without a word.
        for (const auto& [key, value] : json.items()) {
            if (key != "name" && key != "volume" && key != "exposed" && key != "children") {
                return Fail(path + "/" + key, "unknown key (name, volume, exposed, children)");
            }
        }
        AudioMixerSettings::Group group;
        group.parent = parent;
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
            return Fail(path + "/name", "expected the group's name");
        }
        group.name = name->get<std::string>();
        if (!names.insert(group.name).second) return Fail(path + "/name", "a second group named \"" + group.name + "\"");
        if (const auto volume = json.find("volume"); volume != json.end()) {
            if (!volume->is_number()) return Fail(path + "/volume", "expected decibels as a number");
            group.volume = volume->get<float>();
        }
        if (const auto param = json.find("exposed"); param != json.end()) {
            if (!param->is_string() || param->get<std::string>().empty()) {
                return Fail(path + "/exposed", "expected a parameter name");
            }
            group.exposed = param->get<std::string>();
            if (!exposed.insert(group.exposed).second) {
                return Fail(path + "/exposed", "parameter \"" + group.exposed + "\" is exposed twice");
            }
        }
        // The group is stored before its children are read, which keeps parents ahead of them.
        // Master holding Music and SFX, with Weapons under SFX, gives the parents -1, 0, 0, 2.
        const int index = static_cast<int>(settings.groups.size());
        settings.groups.push_back(std::move(group));
        if (const auto children = json.find("children"); children != json.end()) {
            if (!children->is_array()) return Fail(path + "/children", "expected a list of groups");
            for (std::size_t i = 0; i < children->size(); ++i) {
                if (auto error = ReadGroup((*children)[i], path + "/children/" + std::to_string(i), index)) return error;
            }
        }
        return std::nullopt;
    }
};

}  // namespace

AudioMixerSettings AudioMixerSettings::Default() {
    AudioMixerSettings settings;
    settings.groups.push_back(Group{"Master", -1, 0, ""});
    return settings;
}

Loaded<AudioMixerSettings> AudioMixerSettings::Parse(std::string_view text, const std::string& file) {
    // Has to come first, on the raw text: ReadGroup calls itself once for each level of children.
    if (detail::NestedTooDeep(text)) return LoadError{file, "", detail::NestedTooDeepReason()};
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return LoadError{file, "", "not valid JSON"};
    if (!json.is_object() || !json.contains("master")) return LoadError{file, "/master", "expected the root group"};
    Reader reader{file, {}, {}, {}};
    if (auto error = reader.ReadGroup(json["master"], "/master", -1)) return *error;
    // A member of a local is not moved on return by itself; without the move the group list would
    // be copied.
    return std::move(reader.settings);
}

Loaded<AudioMixerSettings> AudioMixerSettings::Load(const std::string& contentDir) {
    const std::string path = contentDir + "/" + kFile;
    // Only an absent file means the default; one that exists but cannot be opened is an error.
    if (!std::filesystem::exists(path)) return Default();
    std::ifstream in(path);
    if (!in.is_open()) return LoadError{kFile, "", "cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), kFile);
}

}  // namespace platform
