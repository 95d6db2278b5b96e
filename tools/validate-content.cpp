// Loads every template, scene and record of a content folder and prints each error found, then
// every other kind of content file (texts, mixer and services settings, materials, meshes, and
// each sound decoded), then checks what the game expects of its levels and weapons.
// Exit status 0 when all load and pass, 1 when any does not, 2 for bad arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/content/Record.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerSettings.h"
#include "platform/content/MeshData.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/sdk/AdSettings.h"
#include "platform/sdk/RemoteConfig.h"
#include "audio/AudioCatalogueChecks.h"
#include "audio/AudioDataCategory.h"
#include "progress/BuffData.h"
#include "progress/ContentChecks.h"
#include "progress/GlobalData.h"
#include "progress/WeaponData.h"

namespace {

// The asset names of every sound record, and the sound names other records play by.
struct SoundNames {
    std::vector<std::string> records;
    std::vector<std::string> wanted;
};

SoundNames CollectSoundNames() {
    SoundNames names;
    for (const std::string& name : platform::Assets::List("record")) {
        const platform::Loaded<const platform::Record*> loaded = platform::Assets::TryLoadRecord(name);
        if (!loaded) continue;
        if (dynamic_cast<const gyre::AudioData*>(loaded.value())) names.records.push_back(name);
        if (const auto* weapon = dynamic_cast<const gyre::WeaponData*>(loaded.value())) {
            for (const std::string* sound : {&weapon->audioFireStart, &weapon->audioFireLoop, &weapon->audioFireEnd,
                                             &weapon->audioFire}) {
                if (!sound->empty()) names.wanted.push_back(*sound);
            }
        }
    }
    return names;
}

// Faults of one record, or none for record types without rules.
std::vector<std::string> CheckRecord(const platform::Record& record) {
    if (const auto* category = dynamic_cast<const gyre::AudioDataCategory*>(&record)) {
        const SoundNames names = CollectSoundNames();
        return gyre::AudioCatalogueChecks::Check(*category, names.records, names.wanted);
    }
    if (const auto* global = dynamic_cast<const gyre::GlobalData*>(&record)) return gyre::ContentChecks::Check(*global);
    if (const auto* weapon = dynamic_cast<const gyre::WeaponData*>(&record)) return gyre::ContentChecks::Check(*weapon);
    return {};
}

// Templates, sprites and materials that records name but later content is still to bring.
std::vector<std::string> PendingNames(const platform::Record& record) {
    std::vector<std::string> pending;
    const auto note = [&](std::string_view kind, const std::string& name) {
        if (!name.empty() && !platform::Assets::Exists(kind, name)) pending.push_back(std::string(kind) + ":" + name);
    };
    if (const auto* weapon = dynamic_cast<const gyre::WeaponData*>(&record)) {
        note("template", weapon->bulletPrefab);
        note("template", weapon->firingPrefab);
        note("sprite", weapon->imageSprite);
    } else if (const auto* buff = dynamic_cast<const gyre::BuffData*>(&record)) {
        note("sprite", buff->sprite);
        note("material", buff->bulletMaterial);
    }
    return pending;
}

// The terms of one language: loc/<lang>.json and every loc/<lang>/*.json (their faults are the
// loader's to report).
std::set<std::string> Terms(const std::string& content, const std::string& lang) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files{fs::path(content) / "loc" / (lang + ".json")};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(content) / "loc" / lang, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::set<std::string> terms;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object()) continue;
        for (const auto& [term, text] : json.items()) terms.insert(term);
    }
    return terms;
}

// Every content file that is not a template, scene or record; one line per error. Loaders that
// log rather than return their errors are heard through the log.
int CheckOtherFiles(const std::string& content) {
    int failed = 0;
    const auto report = [&](const std::string& line) {
        ++failed;
        std::printf("%s\n", line.c_str());
    };
    {
        platform::LogCapture log;
        const std::vector<std::string> languages = platform::Localization::Languages(content);
        for (const std::string& lang : languages) platform::Localization::Load(content, lang);
        platform::RemoteConfig::Load(content + "/settings/services.json");
        platform::AdSettings::Load(content + "/settings/services.json");
        for (const platform::LogLine& line : log.Lines()) {
            if (line.level == platform::LogLevel::Error) report(line.text);
        }
        std::map<std::string, std::set<std::string>> terms;
        std::set<std::string> all;
        for (const std::string& lang : languages) {
            terms[lang] = Terms(content, lang);
            all.insert(terms[lang].begin(), terms[lang].end());
        }
        for (const std::string& lang : languages) {
            for (const std::string& term : all) {
                if (!terms[lang].contains(term)) report("loc/" + lang + ": no text for the term \"" + term + "\"");
            }
        }
    }
    if (auto mixer = platform::AudioMixerSettings::Load(content); !mixer) report(mixer.error().Message());
    for (const std::string& name : platform::Assets::List("material")) {
        if (auto material = platform::Material::Load(name); !material) report(material.error().Message());
    }
    for (const std::string& name : platform::Assets::List("mesh")) {
        if (auto mesh = platform::MeshData::Load(name); !mesh) report(mesh.error().Message());
    }
    for (const std::string& name : platform::Assets::List("audio")) {
        if (auto clip = platform::AudioClip::Load(name); !clip) report(clip.error().Message());
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            content = args[++i];
        } else {
            std::fprintf(stderr, "validate-content: unknown argument \"%s\"\nusage: validate-content [--content DIR]\n",
                         args[i].c_str());
            return 2;
        }
    }
    platform::Log::ConsoleLevel(platform::LogLevel::Warning);
    platform::Assets::Root(content);
    platform::Layers::Load(content);
    int checked = 0;
    int failed = 0;
    // A broken template that many files include is printed once, as its own error.
    std::set<std::string> printed;
    for (const char* kind : {"record", "template", "scene"}) {
        for (const std::string& name : platform::Assets::List(kind)) {
            ++checked;
            if (const auto error = platform::Assets::Check(kind, name)) {
                ++failed;
                if (printed.insert(error->Message()).second) std::printf("%s\n", error->Message().c_str());
            }
        }
    }
    std::printf("%d of %d templates, scenes and records load\n", checked - failed, checked);
    const int otherFailed = CheckOtherFiles(content);
    std::printf("%d faults in texts, settings, materials, meshes and sounds\n", otherFailed);
    failed += otherFailed;

    int faults = 0;
    std::vector<std::string> pending;
    for (const std::string& name : platform::Assets::List("record")) {
        const platform::Loaded<const platform::Record*> loaded = platform::Assets::TryLoadRecord(name);
        if (!loaded) continue;  // reported above
        const platform::Record* record = loaded.value();
        for (const std::string& fault : CheckRecord(*record)) {
            ++faults;
            std::printf("%s: %s\n", platform::Assets::PathOf("record", name).c_str(), fault.c_str());
        }
        for (const std::string& missing : PendingNames(*record)) pending.push_back(missing);
    }
    if (!pending.empty()) {
        std::string list;
        for (const std::string& name : pending) list += (list.empty() ? "" : ", ") + name;
        std::printf("note: %zu named assets are not in the content yet: %s\n", pending.size(), list.c_str());
    }
    std::printf("%d content rule faults\n", faults);
    return failed == 0 && faults == 0 ? 0 : 1;
}
