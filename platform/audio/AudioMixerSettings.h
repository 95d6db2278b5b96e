#pragma once
// The shape of the project's mixer, from content/settings/mixer.json: a tree of named output
// groups under "Master", each with a volume in decibels, optionally exposed under a parameter name
// that code sets at run time:
//
//   {"master": {"name": "Master", "volume": 0, "children": [
//       {"name": "Music", "exposed": "Music Volume"},
//       {"name": "SFX", "exposed": "Sound FX Volume", "children": [{"name": "Weapons"}]}]}}
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/LoadError.h"

namespace platform {

struct AudioMixerSettings {
    static constexpr const char* kFile = "settings/mixer.json";

    struct Group {
        std::string name;
        int parent = -1;  // index of the parent; -1 for the root
        float volume = 0;  // decibels
        std::string exposed;  // parameter name of the volume; empty when not exposed
    };
    // Parents come before their children; the first group is the root.
    std::vector<Group> groups;

    // A lone "Master" group.
    static AudioMixerSettings Default();
    // `file` names the text in errors.
    static Loaded<AudioMixerSettings> Parse(std::string_view text, const std::string& file = kFile);
    // The content folder's mixer; its absence gives Default().
    static Loaded<AudioMixerSettings> Load(const std::string& contentDir);
};

}  // namespace platform
