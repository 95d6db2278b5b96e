// Weapon models from the game's primitive meshes. Model space: the muzzle points along +x, up is
// +y, and the camera looks along +z; parts are given as centre, size and turn.
#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "tools/sprites/Models.h"
#include "tools/sprites/Palette.h"
#include "tools/sprites/Studio.h"

namespace gyre::sprites {
namespace {

using platform::PrimitiveType;
using platform::Vec3;

// Render keeps one paint for each finish except Projectile, which it handles before looking in
// that map. A new finish needs a paint there too, or `at` throws.
enum class Finish { Body, Accent, Metal, Dark, Glow, Bright, Halo, Projectile };

// Becomes one object under the weapon's root: `at` is its local position, `turn` its Euler angles
// in degrees. The size applies before the turn, so it runs along the mesh's own axes, not the
// model's.
struct Part {
    PrimitiveType shape;
    Vec3 at;
    Vec3 size;  // of the primitive's unit form
    Vec3 turn{0, 0, 0};
    Finish finish = Finish::Body;
};

struct Model {
    std::vector<Part> parts;
};

// Shapes in model units: a cylinder or cone along +x, a box, a ball.
Part Tube(Vec3 at, float length, float radius, Finish f) {
    // The cylinder stands along y, so -90 about z lays it along +x. Its length is halved as for a
    // unit form two units tall, while Nose passes its length whole. A tube of length 1.6 and
    // radius 0.13 gets the size (0.26, 0.8, 0.26).
    return {PrimitiveType::Cylinder, at, {radius * 2, length / 2, radius * 2}, {0, 0, -90}, f};
}
Part Nose(Vec3 at, float length, float radius, Finish f) {
    return {PrimitiveType::Cone, at, {radius * 2, length, radius * 2}, {0, 0, -90}, f};
}
Part Block(Vec3 at, Vec3 size, Finish f, Vec3 turn = {0, 0, 0}) { return {PrimitiveType::Box, at, size, turn, f}; }
Part Ball(Vec3 at, float diameter, Finish f) { return {PrimitiveType::Sphere, at, {diameter, diameter, diameter}, {0, 0, 0}, f}; }
// The weapon's own projectile mesh, `scale` times its size, flying along +x.
Part Shot(Vec3 at, float scale, Vec3 turn = {0, 0, 0}) {
    // The 90 about y brings the mesh's +z to +x. The extra turn is added angle by angle, not
    // composed as a second rotation. The shape is None because Render picks the mesh from the
    // projectile template.
    return {PrimitiveType::None, at, {scale, scale, scale}, Vec3{0, 90, 0} + turn, Finish::Projectile};
}

void Add(Model& m, std::initializer_list<Part> parts) { m.parts.insert(m.parts.end(), parts); }

// The beam is a plain glowing block from x 1.9 to 3.2. There is no Shot here, so the weapon's
// projectile template doesn't show in this picture.
Model Laser() {
    Model m;
    Add(m, {Block({-0.6f, 0, 0}, {2.0f, 0.55f, 0.55f}, Finish::Body), Block({-1.2f, -0.55f, 0}, {0.35f, 0.7f, 0.3f}, Finish::Dark, {0, 0, -15}),
            Block({-0.5f, 0.38f, 0}, {1.2f, 0.18f, 0.3f}, Finish::Dark), Tube({1.0f, 0, 0}, 1.6f, 0.13f, Finish::Metal),
            Tube({0.55f, 0, 0}, 0.1f, 0.27f, Finish::Accent), Tube({0.9f, 0, 0}, 0.1f, 0.25f, Finish::Accent),
            Tube({1.25f, 0, 0}, 0.1f, 0.23f, Finish::Accent), Tube({1.75f, 0, 0}, 0.14f, 0.2f, Finish::Dark),
            Ball({1.86f, 0, 0}, 0.3f, Finish::Bright), Block({2.55f, 0, 0}, {1.3f, 0.1f, 0.1f}, Finish::Glow)});
    return m;
}

Model MachineGun() {
    Model m;
    Add(m, {Block({-0.7f, 0, 0}, {1.4f, 0.75f, 0.7f}, Finish::Body), Block({-0.9f, -0.62f, 0.1f}, {0.7f, 0.5f, 0.5f}, Finish::Dark),
            Tube({0.1f, 0, 0}, 0.16f, 0.4f, Finish::Dark), Tube({1.55f, 0, 0}, 0.14f, 0.36f, Finish::Dark),
            Tube({0.6f, 0, 0}, 1.0f, 0.1f, Finish::Accent), Block({-1.55f, 0.1f, 0}, {0.3f, 0.45f, 0.45f}, Finish::Dark)});
    for (int i = 0; i < 6; ++i) {
        // Six barrels, 60 degrees apart on a circle of 0.2 around the x axis; the second lies at y
        // 0.1, z 0.17. With their own radius they reach 0.275 from the axis, inside the end plates
        // of 0.4 and 0.36.
        const float a = static_cast<float>(i) / 6.0f * 6.2831853f;
        m.parts.push_back(Tube({0.9f, 0.2f * std::cos(a), 0.2f * std::sin(a)}, 1.7f, 0.075f, Finish::Metal));
    }
    Add(m, {Shot({2.3f, 0.02f, 0}, 1.0f), Shot({3.1f, -0.05f, 0}, 1.0f)});
    return m;
}

// The halo shares the bright ball's centre and has to stay the larger of the two, 1.05 against
// 0.75, since the ball is opaque and would hide a smaller one.
Model PlasmaCannon() {
    Model m;
    Add(m, {Tube({-0.3f, 0, 0}, 2.0f, 0.45f, Finish::Body), Nose({-1.5f, 0, 0}, 0.5f, 0.42f, Finish::Dark),
            Tube({-0.7f, 0, 0}, 0.14f, 0.56f, Finish::Accent), Tube({-0.3f, 0, 0}, 0.14f, 0.56f, Finish::Accent),
            Tube({0.1f, 0, 0}, 0.14f, 0.56f, Finish::Accent), Tube({0.9f, 0, 0}, 0.6f, 0.3f, Finish::Dark),
            Tube({1.25f, 0, 0}, 0.14f, 0.4f, Finish::Metal), Block({-0.5f, -0.55f, 0}, {0.4f, 0.5f, 0.35f}, Finish::Dark),
            Ball({1.75f, 0, 0}, 0.75f, Finish::Bright), Ball({1.75f, 0, 0}, 1.05f, Finish::Halo), Shot({3.0f, 0, 0}, 0.45f)});
    return m;
}

Model Railgun() {
    Model m;
    Add(m, {Block({-1.0f, 0, 0}, {1.3f, 0.8f, 0.55f}, Finish::Body), Block({-1.55f, -0.5f, 0}, {0.5f, 0.5f, 0.4f}, Finish::Dark, {0, 0, 20}),
            Block({0.6f, 0.27f, 0}, {3.0f, 0.13f, 0.24f}, Finish::Metal), Block({0.6f, -0.27f, 0}, {3.0f, 0.13f, 0.24f}, Finish::Metal)});
    // These bars sit at the rails' far face, as the camera looks along +z, so they lie behind the
    // shot held between the rails.
    for (float x : {-0.1f, 0.7f, 1.5f}) m.parts.push_back(Block({x, 0, 0.13f}, {0.14f, 0.66f, 0.05f}, Finish::Accent));
    Add(m, {Shot({1.0f, 0, 0}, 0.55f), Block({2.1f, 0, 0}, {0.1f, 0.54f, 0.3f}, Finish::Dark)});
    return m;
}

Model RocketPod() {
    Model m;
    Add(m, {Block({-0.2f, 0, 0}, {1.9f, 1.2f, 1.2f}, Finish::Body), Block({-0.2f, 0.64f, 0}, {1.5f, 0.1f, 0.9f}, Finish::Dark),
            Block({-0.9f, -0.75f, 0}, {0.6f, 0.35f, 0.6f}, Finish::Dark)});
    // A two by two grid of tube mouths. Centres 0.6 apart and mouths 0.48 across leave a gap of
    // 0.12, so a wider mouth soon makes neighbours touch.
    for (float y : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.3f}) {
            m.parts.push_back(Tube({0.8f, y, z}, 0.2f, 0.24f, Finish::Dark));
            m.parts.push_back(Nose({0.95f, y, z}, 0.25f, 0.16f, Finish::Accent));
        }
    Add(m, {Shot({2.3f, 0.15f, 0}, 0.9f), Ball({1.5f, 0.15f, 0}, 0.4f, Finish::Glow)});
    return m;
}

Model Shotgun() {
    Model m;
    Add(m, {Tube({0.6f, 0.12f, 0}, 2.4f, 0.12f, Finish::Metal), Tube({0.6f, -0.12f, 0}, 2.4f, 0.12f, Finish::Metal),
            Block({0.3f, -0.3f, 0}, {0.8f, 0.22f, 0.3f}, Finish::Accent), Block({-0.85f, 0, 0}, {0.8f, 0.5f, 0.34f}, Finish::Body),
            Block({-1.65f, -0.2f, 0}, {1.1f, 0.36f, 0.26f}, Finish::Body, {0, 0, 14}),
            Block({-1.05f, -0.38f, 0}, {0.22f, 0.4f, 0.2f}, Finish::Dark, {0, 0, -20})});
    // Each row is the x and y of one pellet; all of them start beyond the barrels, which end at x
    // 1.8.
    const float spread[5][2] = {{2.35f, 0.05f}, {2.75f, 0.3f}, {2.8f, -0.22f}, {3.2f, 0.1f}, {3.15f, -0.42f}};
    for (const auto& s : spread) m.parts.push_back(Shot({s[0], s[1], 0}, 0.8f, {0, 0, s[1] * 20}));
    return m;
}

Model SwarmMissile() {
    Model m;
    Add(m, {Block({-0.4f, 0, 0}, {1.5f, 1.3f, 1.2f}, Finish::Body), Block({-0.4f, -0.8f, 0}, {0.5f, 0.3f, 0.5f}, Finish::Dark)});
    // The body's front face is at x 0.35, and the cones are centred just ahead of it at 0.45 so
    // that their tips stick out.
    for (float y : {-0.38f, 0.0f, 0.38f})
        for (float z : {-0.35f, 0.35f}) m.parts.push_back(Nose({0.45f, y, z}, 0.22f, 0.12f, Finish::Bright));
    // Each row is x, y and an angle in degrees. The angle goes to Shot as its x turn and, divided
    // by 57.3 to get radians, places a glow 0.5 from the missile: the first row's glow lands near
    // (0.94, 0.36).
    const float flight[3][3] = {{1.4f, 0.55f, 22}, {2.0f, 0.05f, 8}, {1.6f, -0.5f, -10}};
    for (const auto& f : flight) {
        m.parts.push_back(Shot({f[0], f[1], 0}, 0.6f, {f[2], 0, 0}));
        m.parts.push_back(Ball({f[0] - 0.5f * std::cos(f[2] / 57.3f), f[1] - 0.5f * std::sin(f[2] / 57.3f), 0}, 0.26f, Finish::Glow));
    }
    return m;
}

Model TeslaCoil() {
    Model m;
    Add(m, {Tube({-0.6f, 0, 0}, 1.6f, 0.38f, Finish::Body), Block({-0.8f, -0.5f, 0}, {0.4f, 0.5f, 0.35f}, Finish::Dark)});
    // Rings at x -1.1 to -0.22, all on the body, which ends at 0.2. Their radius of 0.48 has to
    // exceed the body's 0.38 or they would vanish inside it.
    for (int i = 0; i < 5; ++i) m.parts.push_back(Tube({-1.1f + 0.22f * static_cast<float>(i), 0, 0}, 0.1f, 0.48f, Finish::Metal));
    for (float y : {0.28f, -0.28f}) {
        m.parts.push_back(Block({0.65f, y, 0}, {1.0f, 0.09f, 0.14f}, Finish::Metal));
        m.parts.push_back(Ball({1.2f, y, 0}, 0.26f, Finish::Bright));
    }
    // An arc jumping forward from the prongs.
    const Vec3 arc[] = {{1.2f, 0.28f, 0}, {1.55f, 0.05f, 0}, {1.8f, 0.25f, 0}, {2.2f, -0.05f, 0}, {2.5f, 0.1f, 0}};
    for (int i = 0; i + 1 < 5; ++i) {
        const Vec3 a = arc[i], b = arc[i + 1], d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const float degrees = -std::atan2(d.y, d.x) * 57.29578f;
        m.parts.push_back(Block((a + b) * 0.5f, {len + 0.04f, 0.06f, 0.06f}, Finish::Glow, {0, 0, degrees}));
    }
    Add(m, {Shot({2.9f, 0.1f, 0}, 0.7f)});
    return m;
}

Model TwinCannon() {
    Model m;
    Add(m, {Block({-0.8f, 0, 0}, {1.2f, 1.3f, 0.9f}, Finish::Body), Block({-0.8f, -0.85f, 0}, {0.7f, 0.4f, 0.7f}, Finish::Dark)});
    for (float y : {0.32f, -0.32f}) {
        m.parts.push_back(Tube({0.55f, y, 0}, 1.9f, 0.18f, Finish::Metal));
        m.parts.push_back(Tube({-0.1f, y, 0}, 0.3f, 0.25f, Finish::Accent));
        m.parts.push_back(Tube({1.45f, y, 0}, 0.28f, 0.25f, Finish::Dark));
    }
    // The two shots are staggered along x, 2.35 and 2.9, one in line with each barrel.
    Add(m, {Shot({2.35f, 0.32f, 0}, 0.45f), Shot({2.9f, -0.32f, 0}, 0.45f)});
    return m;
}

// The keys must equal WeaponLook::name exactly, including case and spaces. The map is built on the
// first call and handed out by reference, so iterators from separate calls can be compared.
const std::map<std::string, std::function<Model()>>& Models() {
    static const std::map<std::string, std::function<Model()>> models = {
        {"Laser", Laser},          {"Machine Gun", MachineGun},     {"Plasma Cannon", PlasmaCannon},
        {"Railgun", Railgun},      {"Rocket Pod", RocketPod},       {"Shotgun", Shotgun},
        {"Swarm Missile", SwarmMissile}, {"Tesla Coil", TeslaCoil}, {"Twin Cannon", TwinCannon}};
    return models;
}

// The mesh and material of the projectile template's root, as the game draws it.
struct ProjectileLook {
    std::string mesh, material;
};

// Reads only the template's root components. Either field stays empty when its component or
// reference is absent, and Render has a fallback for each.
ProjectileLook LookOf(const std::string& templateName) {
    ProjectileLook look;
    std::ifstream file(platform::Assets::PathOf("template", templateName));
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // is not an object, so the empty look is returned.
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    if (!root.is_object()) return look;
    // Drops the part up to the first colon, so "mesh:shell" gives "shell". Without a colon, find
    // returns npos, adding 1 wraps it to 0, and the whole text is kept.
    const auto strip = [](const std::string& ref) { return ref.substr(ref.find(':') + 1); };
    for (const auto& c : root.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "MeshFilter" && c.contains("mesh")) look.mesh = strip(c["mesh"].get<std::string>());
        if (c.value("type", "") == "MeshRenderer" && c.contains("material"))
            look.material = strip(c["material"].get<std::string>());
    }
    return look;
}

std::shared_ptr<platform::Material> Paint(Rgba c, bool lit) {
    auto m = std::make_shared<platform::Material>();
    m->color = {c.r, c.g, c.b, c.a};
    m->lit = lit;
    // An opaque colour keeps the material's default blend mode; among the paints Render makes,
    // only Halo, with alpha 0.6, gets this one.
    if (c.a < 1) m->blend = platform::BlendMode::Transparent;
    return m;
}

// Builds a throwaway world holding light, weapon and camera, so nothing carries over from one
// picture to the next. The parts come before the camera because its place and clip planes depend
// on their vertices.
platform::Image Render(Studio& studio, const Model& model, const Family& family, const ProjectileLook& projectile) {
    platform::World world;
    auto& settings = world.CreateObject("Render Settings").Add<platform::RenderSettings>();
    settings.environment.fog = false;
    settings.environment.ambientSky = {0.62f, 0.64f, 0.72f, 1};
    settings.environment.ambientGround = {0.36f, 0.34f, 0.34f, 1};
    platform::SceneObject& sun = world.CreateObject("Sun");
    // Aimed down, to the right and away from the camera.
    sun.transform().rotation(platform::LookRotation(glm::normalize(Vec3{0.45f, -0.7f, 0.55f})));
    sun.Add<platform::Light>().intensity = 1.0f;

    const std::map<Finish, std::shared_ptr<platform::Material>> paints = {
        {Finish::Body, Paint(family.base, true)},       {Finish::Accent, Paint(family.light, true)},
        {Finish::Metal, Paint({0.62f, 0.65f, 0.70f, 1}, true)}, {Finish::Dark, Paint({0.22f, 0.23f, 0.27f, 1}, true)},
        {Finish::Glow, Paint(Mix(family.light, {1, 1, 1, 1}, 0.3f), false)}, {Finish::Bright, Paint({1, 1, 1, 1}, false)},
        {Finish::Halo, Paint(WithAlpha(Mix(family.light, {1, 1, 1, 1}, 0.5f), 0.6f), false)}};
    // The glow paint stays in use when the template names no material or its material fails to
    // load.
    std::shared_ptr<const platform::Material> shotMaterial = paints.at(Finish::Glow);
    if (!projectile.material.empty())
        if (auto loaded = platform::Material::Load(projectile.material)) shotMaterial = loaded.value();

    platform::SceneObject& root = world.CreateObject("Weapon");
    // Muzzle up and to the right, turned a little towards the eye so the depth shows.
    root.transform().rotation(platform::Euler(0, 32, 0) * platform::AngleAxis(18, {0, 0, 1}) *
                              platform::AngleAxis(-16, {1, 0, 0}));
    std::vector<Vec3> points;
    for (const Part& part : model.parts) {
        platform::SceneObject& o = world.CreateObject("Part", &root.transform());
        o.transform().localPosition(part.at);
        o.transform().localRotation(platform::Euler(part.turn));
        o.transform().localScale(part.size);
        auto& filter = o.Add<platform::MeshFilter>();
        auto& renderer = o.Add<platform::MeshRenderer>();
        if (part.finish == Finish::Projectile) {
            // An empty name means LookOf found no mesh, and a capsule takes the projectile's
            // place.
            if (projectile.mesh.empty()) {
                filter.primitive = PrimitiveType::Capsule;
                o.transform().localScale(part.size * Vec3{0.3f, 0.3f, 0.6f});
                o.transform().localRotation(platform::Euler(part.turn + Vec3{90, 0, 0}));
            } else {
                filter.meshAsset.name = projectile.mesh;
            }
            renderer.sharedMaterial(shotMaterial);
        } else {
            filter.primitive = part.shape;
            renderer.sharedMaterial(paints.at(part.finish));
        }
        // This must come after the branches above, as the capsule changes its scale and turn there
        // and the framing needs final positions. A part without a mesh adds no points.
        if (const platform::Mesh* mesh = filter.sharedMesh())
            for (const Vec3& v : mesh->vertices) points.push_back(o.transform().TransformPoint(v));
    }

    // Frame the model: a narrow lens from far away, centred on what it covers.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    // The limits start inside out, so the first point sets both of them.
    for (const Vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    constexpr float kFieldOfView = 14, kFill = 0.92f;
    // The larger of width and height decides, as the picture is square. An extent of 4 gives half
    // 2 / 0.92 = 2.17 and a distance of 2.17 / tan(7 degrees), about 17.7.
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) / 2 / kFill;
    const float distance = half / std::tan(kFieldOfView / 2 / 57.29578f);
    platform::SceneObject& eye = world.CreateObject("Camera");
    // The distance is measured from the nearest vertex. Everything deeper looks smaller, so it
    // stays in the frame as well.
    eye.transform().position({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, lo.z - distance});
    auto& camera = eye.Add<platform::Camera>();
    camera.fieldOfView = kFieldOfView;
    // The model lies between `distance` and `distance` plus its depth, so these planes clear it on
    // both sides and move along with its size.
    camera.nearClipPlane = distance * 0.5f;
    camera.farClipPlane = distance * 2 + (hi.z - lo.z);
    // Drawn at 768 x 768 through the default supersample of 3. The fill leaves about 10 pixels
    // free at the tightest sides, enough for the rim, which reaches at most 3.
    platform::Image image = studio.Shoot(world, camera, 256, 256);
    AddRim(image, 2.5f, 0.75f);
    return image;
}

}  // namespace

// Names are looked up now, so `missing` is complete on return, while templates are read and models
// drawn only when a picture's `make` runs. Pictures keep the order of `weapons`.
std::vector<Picture> WeaponPictures(Studio& studio, const std::vector<WeaponLook>& weapons,
                                    std::vector<std::string>& missing) {
    std::vector<Picture> out;
    for (const WeaponLook& w : weapons) {
        const auto it = Models().find(w.name);
        if (it == Models().end()) {
            missing.push_back(w.sprite + " (no model for weapon \"" + w.name + "\")");
            continue;
        }
        // The builder and the look are copied into the closure, so `weapons` may go away. The
        // studio is held by reference and must outlive every picture returned.
        out.push_back({w.sprite, [&studio, make = it->second, w] {
                           return Render(studio, make(), FamilyOf(w.color), LookOf(w.bulletPrefab));
                       }});
    }
    return out;
}

}  // namespace gyre::sprites
