// Top views of the areas: each area's first level scene, its ground, road, sea, buildings and
// targets, seen from straight above and framed as a rounded map tile.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Outline.h"
#include "tools/sprites/Models.h"
#include "tools/sprites/Shapes.h"
#include "tools/sprites/Studio.h"

namespace gyre::sprites {
namespace {

namespace fs = std::filesystem;

constexpr int kTile = 512;
constexpr float kHalfView = 27;  // world units from the centre to the tile's edge

// The scene without its controllers, cameras and colour grades: what lies on the ground.
bool IsScenery(const std::string& name) {
    return name == "Render Settings" || name == "Sun" || name == "PF Base Scene" || name == "Road" || name == "Sea" ||
           name == "Scenery" || name == "Target Area";
}

// A content folder beside the real one whose scenes folder holds only the trimmed scene; the rest
// links back, so templates, materials and meshes are the game's own.
class TrimmedContent {
public:
    TrimmedContent(const std::string& scene, std::string& why) {
        original_ = platform::Assets::Root();
        root_ = fs::temp_directory_path() / ("gyre-sprites-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& entry : fs::directory_iterator(original_))
            if (entry.path().filename() != "scenes") fs::create_directory_symlink(fs::absolute(entry.path()), root_ / entry.path().filename());
        std::ifstream in(platform::Assets::PathOf("scene", scene));
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("children")) {
            why = "scenes/" + scene + ".json cannot be read";
            return;
        }
        nlohmann::json kept = nlohmann::json::array();
        for (auto child : doc["children"]) {
            if (!IsScenery(child.value("name", ""))) continue;
            // Seen from high above, distance fog would wash the whole area out.
            if (child.contains("components"))
                for (auto& c : child["components"])
                    if (c.value("type", "") == "RenderSettings") c["fog"] = false;
            kept.push_back(child);
        }
        doc["children"] = kept;
        std::ofstream(root_ / "scenes" / (scene + ".json")) << doc.dump();
        platform::Assets::Root(root_.string());
        ok_ = true;
    }
    ~TrimmedContent() {
        platform::Assets::Root(original_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    bool ok() const { return ok_; }

private:
    std::string original_;
    fs::path root_;
    bool ok_ = false;
};

// Rounded corners, a thin light frame and a soft dark rim, over the opaque top view.
void Frame(platform::Image& image) {
    const float unit = static_cast<float>(image.width) / 100.0f;
    const Shape tile = Box({50, 50}, {49, 49}, 8);
    const Shape frame = Outline(Box({50, 50}, {47.2f, 47.2f}, 6.5f), 0.55f);
    const Shape edge = Outline(tile, 0.8f);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec2 p{(x + 0.5f) / unit, (y + 0.5f) / unit};
            std::uint8_t* px = image.Pixel(x, y);
            const float inside = std::clamp(0.5f - tile(p) * unit, 0.0f, 1.0f);
            const float rim = std::clamp(1.0f + tile(p) / 4.0f, 0.0f, 1.0f);  // darker towards the edge
            const float line = std::clamp(0.5f - frame(p) * unit, 0.0f, 1.0f) * 0.8f;
            const float dark = std::clamp(0.5f - edge(p) * unit, 0.0f, 1.0f) * 0.75f;
            for (int k = 0; k < 3; ++k) {
                float c = px[k] / 255.0f * (1 - 0.35f * rim);
                c = c + (1 - c) * line;
                c = c * (1 - dark) + 0.12f * dark;
                px[k] = static_cast<std::uint8_t>(std::lround(c * 255));
            }
            px[3] = static_cast<std::uint8_t>(std::lround(inside * 255));
        }
    }
    BleedEdges(image);
}

platform::Image TopView(Studio& studio, const std::string& scene) {
    std::string why;
    TrimmedContent content(scene, why);
    platform::World world;
    if (content.ok()) {
        auto built = platform::Assets::BuildScene(world, scene);
        if (!built) why = built.error().Message();
    }
    if (!why.empty()) platform::Log::Error("map area: " + why);
    // A map shows no aiming highlights, and its light is turned down a little so snow and sand
    // keep their shading instead of burning out to white.
    constexpr float kLight = 0.78f;
    for (platform::SceneObject* root : world.roots()) {
        for (platform::Outline* outline : root->GetAllInChildren<platform::Outline>(true)) outline->enabled(false);
        for (platform::Light* light : root->GetAllInChildren<platform::Light>(true)) light->intensity *= kLight;
        for (platform::RenderSettings* settings : root->GetAllInChildren<platform::RenderSettings>(true)) {
            platform::Environment& e = settings->environment;
            for (platform::Color* c : {&e.ambientSky, &e.ambientGround}) *c = {c->r * kLight, c->g * kLight, c->b * kLight, c->a};
        }
    }
    // From high up and a little to the south, so buildings show their walls as well as their roofs.
    // A coast shows its whole shore: the land as an island in its sea.
    float halfView = kHalfView;
    bool sea = false;
    for (platform::SceneObject* root : world.roots()) {
        if (root->name() == "Sea") sea = true;
        if (root->name() != "PF Base Scene") continue;
        if (const platform::Transform* ground = root->transform().Find("Ground"))
            halfView = std::max(halfView, ground->lossyScale().x * 5 + 8);  // the plane is 10 across
    }
    if (!sea) halfView = kHalfView;
    platform::SceneObject& eye = world.CreateObject("Map Camera");
    constexpr float kFieldOfView = 20, kPitch = 64;
    const float distance = halfView / std::tan(kFieldOfView / 2 / 57.29578f);
    const platform::Quat turn = platform::Euler(kPitch, 0, 0);
    eye.transform().position(-(turn * platform::Vec3{0, 0, 1}) * distance);
    eye.transform().rotation(turn);
    auto& camera = eye.Add<platform::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = distance * 0.5f;
    camera.farClipPlane = distance * 1.5f;
    camera.backgroundColor = {0.3f, 0.3f, 0.32f, 1};
    platform::Image image = studio.Shoot(world, camera, kTile, kTile, 2, false);
    Frame(image);
    return image;
}

}  // namespace

std::vector<Picture> MapPictures(Studio& studio, const std::vector<AreaView>& areas) {
    std::vector<Picture> out;
    for (const AreaView& a : areas)
        out.push_back({"Map Area " + a.area, [&studio, scene = a.scene] { return TopView(studio, scene); }});
    return out;
}

}  // namespace gyre::sprites
