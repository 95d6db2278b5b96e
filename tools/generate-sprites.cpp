// Makes every picture of the game into content/sprites/: icons, card faces and markers drawn
// procedurally, weapon pictures and map tiles rendered offscreen from the game's own models and
// scenes. A rerun writes the same bytes, so regenerating changes nothing unless a drawing did.
//
//   generate-sprites [CONTENT_DIR] [--out DIR] [--only NAME]
//
// Exit status: 0 when every picture is written; 1 when one could not be, or a record names a
// picture nothing here draws; 2 for bad arguments or an unknown --only name; 3 when no OpenGL
// can be had (the drawn pictures are written all the same).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/log/Log.h"
#include "platform/render/Screenshot.h"
#include "progress/BuffData.h"
#include "progress/CardItem.h"
#include "progress/GlobalData.h"
#include "progress/WeaponData.h"
#include "tools/sprites/Models.h"
#include "tools/sprites/Picture.h"
#include "tools/sprites/Studio.h"

namespace {

using namespace gyre::sprites;

std::string ColourName(gyre::CardItem::CardColor colour) {
    for (const auto& entry : platform::EnumNames<gyre::CardItem::CardColor>::entries)
        if (entry.value == static_cast<int>(colour)) return std::string(entry.name);
    return "Red";
}

struct Wanted {
    std::vector<WeaponLook> weapons;
    std::vector<std::string> buffs;
    std::vector<AreaView> areas;
};

// What the records ask for: each weapon's and buff's picture, and one map tile per area, named
// after the first scene of the area's first stage ("SC Level Desert Town": "Desert").
Wanted ReadRecords() {
    Wanted wanted;
    for (const std::string& name : platform::Assets::List("record")) {
        const platform::Record* record = platform::Assets::LoadRecord(name);
        if (const auto* w = dynamic_cast<const gyre::WeaponData*>(record)) {
            wanted.weapons.push_back({w->imageSprite, w->name, ColourName(w->WeaponColor), w->bulletPrefab});
        } else if (const auto* b = dynamic_cast<const gyre::BuffData*>(record)) {
            wanted.buffs.push_back(b->sprite);
        } else if (const auto* g = dynamic_cast<const gyre::GlobalData*>(record)) {
            for (const gyre::LevelData& level : g->Levels) {
                for (const gyre::StageData& stage : level.Stages) {
                    const std::string prefix = "SC Level ";
                    if (stage.scene.rfind(prefix, 0) != 0) continue;
                    const std::string rest = stage.scene.substr(prefix.size());
                    wanted.areas.push_back({rest.substr(0, rest.find(' ')), stage.scene});
                    break;
                }
            }
        }
    }
    return wanted;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::filesystem::path out;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            content = arg;
        } else {
            std::fprintf(stderr, "usage: generate-sprites [CONTENT_DIR] [--out DIR] [--only NAME]\n");
            return 2;
        }
    }
    if (out.empty()) out = content / "sprites";
    platform::Log::ConsoleLevel(platform::LogLevel::Warning);
    platform::Assets::Root(std::filesystem::absolute(content).string());
    platform::Layers::Load(platform::Assets::Root());
    std::filesystem::create_directories(out);

    const Wanted wanted = ReadRecords();
    std::vector<std::string> missing;
    std::vector<std::string> colours;
    for (const auto& entry : platform::EnumNames<gyre::CardItem::CardColor>::entries) colours.emplace_back(entry.name);

    std::vector<Picture> drawn = IconPictures();
    for (auto& p : CardPictures(colours, missing)) drawn.push_back(std::move(p));
    for (auto& p : BuffPictures(wanted.buffs, missing)) drawn.push_back(std::move(p));

    int written = 0, failed = 0, matched = 0;
    const auto write = [&](const std::vector<Picture>& pictures) {
        std::string why;
        for (const Picture& picture : pictures) {
            if (!only.empty() && picture.name != only) continue;
            ++matched;
            const platform::Image image = picture.make();
            const auto path = out / (picture.name + ".png");
            if (platform::WritePng(image, path.string(), why)) {
                ++written;
                std::printf("%-30s %4d x %-4d\n", (picture.name + ".png").c_str(), image.width, image.height);
            } else {
                ++failed;
                std::fprintf(stderr, "generate-sprites: %s\n", why.c_str());
            }
        }
    };
    // The drawn pictures need no OpenGL: they are written even where nothing can be rendered.
    write(drawn);
    if (only.empty() || matched == 0) {
        std::string why;
        const std::unique_ptr<Studio> studio = Studio::Open(why);
        if (!studio) {
            std::fprintf(stderr, "generate-sprites: no offscreen OpenGL for the rendered pictures: %s\n", why.c_str());
            return 3;
        }
        std::vector<Picture> rendered = WeaponPictures(*studio, wanted.weapons, missing);
        for (auto& p : MapPictures(*studio, wanted.areas)) rendered.push_back(std::move(p));
        write(rendered);
    }

    if (!only.empty() && matched == 0) {
        std::fprintf(stderr, "generate-sprites: no picture is named \"%s\"\n", only.c_str());
        return 2;
    }
    for (const std::string& name : missing) std::fprintf(stderr, "generate-sprites: no drawing for %s\n", name.c_str());
    std::printf("%d pictures written to %s\n", written, out.string().c_str());
    return failed || !missing.empty() ? 1 : 0;
}
