// Loads every template, scene and record of a content folder and prints each error found, then
// checks what the game expects of its levels and weapons.
// Exit status 0 when all load and pass, 1 when any does not, 2 for bad arguments.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/content/Record.h"
#include "platform/log/Log.h"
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
    for (const char* kind : {"record", "template", "scene"}) {
        for (const std::string& name : platform::Assets::List(kind)) {
            ++checked;
            if (const auto error = platform::Assets::Check(kind, name)) {
                ++failed;
                std::printf("%s\n", error->Message().c_str());
            }
        }
    }
    std::printf("%d of %d content files load\n", checked - failed, checked);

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
