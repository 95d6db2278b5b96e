/*
 * Builds small scenes, draws them with Graphics at 160 by 120 and checks the pixels read back, and
 * in places the draw statistics. One window serves the whole suite, while each test gets a
 * Graphics and a camera of its own. Place puts a mesh into the world; Probe renders, copies the
 * frame into the shared image and returns one pixel; Pixel then reads others from that same frame.
 * A change to the scene shows only after another Probe.
 */
#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "platform/app/Window.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Screen.h"
#include "platform/render/UiOverlay.h"

namespace platform {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Reads back as about 51, 102 and 204: three different levels, so it can't pass for the pure
// colours the tests draw with.
const Color kBackground{0.2f, 0.4f, 0.8f, 1};

// Channels are held as int so that gtest prints them as numbers rather than characters.
struct Rgb {
    int r, g, b;
};

// Drawn offscreen on whatever OpenGL the machine has (Mesa's software renderer will do).
class GraphicsTest : public gyre::testing::TestWorld {
protected:
    static void SetUpTestSuite() {
        // The suite owns the window through a raw pointer and deletes it in TearDownTestSuite.
        // When opening fails the pointer is null and why_ supplies the text for the skip message.
        window_ = Window::Open({"Gyre tests", kWidth, kHeight, true, false}, why_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
        // The screen size is static and outlives this suite, so it is put back for tests that run
        // later in the same process.
        Screen::Size(1280, 720);
    }

    void SetUp() override {
        // Skipping returns from SetUp at once and the test body does not run, so no test meets a
        // null graphics_ or camera.
        if (!window_) GTEST_SKIP() << "no OpenGL context can be made here: " << why_;
        graphics_ = std::make_unique<Graphics>();
        Screen::Size(kWidth, kHeight);  // projections in the checks match the frame
        SceneObject& eye = world.CreateObject("Camera");
        camera = &eye.Add<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
    }
    // Frees the renderer while the suite's window is still open. It also runs after a skipped
    // SetUp, where resetting a null pointer does nothing.
    void TearDown() override { graphics_.reset(); }

    // Unlit and double-sided, so the expected pixel is the material's own colour whatever the
    // lights and whichever way the surface faces.
    static std::shared_ptr<Material> Flat(Color color, BlendMode blend = BlendMode::Opaque) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->lit = false;
        m->blend = blend;
        m->doubleSided = true;
        return m;
    }

    MeshRenderer& Place(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material, Vec3 at,
                        Vec3 scale = {1, 1, 1}) {
        SceneObject& o = world.CreateObject("Thing");
        o.transform().position(at);
        o.transform().localScale(scale);
        o.Add<MeshFilter>().sharedMesh(std::move(mesh));
        auto& renderer = o.Add<MeshRenderer>();
        renderer.sharedMaterial(std::move(material));
        return renderer;
    }

    // Coordinates count from the top left, as WorldToScreenPoint's do, so projected points can be
    // used directly. Tests that need only a fresh frame or its statistics call Probe(0, 0) and
    // drop the result.
    Rgb Probe(int x, int y) {
        graphics_->Render(world, kWidth, kHeight);
        graphics_->ReadPixels(image_);
        const std::uint8_t* p = image_.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    Rgb Pixel(int x, int y) const {
        const std::uint8_t* p = image_.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static void ExpectColour(Rgb actual, Color expected, const char* what) {
        // Three levels of 255 leave room for rounding in the frame and the grade pass. The
        // expected alpha is not compared.
        EXPECT_NEAR(actual.r, expected.r * 255, 3) << what;
        EXPECT_NEAR(actual.g, expected.g * 255, 3) << what;
        EXPECT_NEAR(actual.b, expected.b * 255, 3) << what;
    }

    // A 3 x 3 cell panel of vertex colour `color`: opaque at the rim, its middle cell see-through.
    static std::shared_ptr<Mesh> PanelWithHole(Color color) {
        auto mesh = std::make_shared<Mesh>();
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                mesh->vertices.push_back({static_cast<float>(i) - 1.5f, static_cast<float>(j) - 1.5f, 0});
                Color c = color;
                // Only the four inner vertices are clear. Alpha is interpolated between vertices,
                // so the middle cell is wholly see-through and the cells around it fade.
                c.a = (i == 1 || i == 2) && (j == 1 || j == 2) ? 0.0f : 1.0f;
                mesh->colors.push_back(c);
            }
        }
        for (std::uint32_t j = 0; j < 3; ++j) {
            for (std::uint32_t i = 0; i < 3; ++i) {
                const std::uint32_t a = j * 4 + i;
                // Vertex a is the cell's lower left, a + 1 its right neighbour and a + 4 the one
                // above. The middle cell has a = 5, giving triangles 5, 6, 10 and 5, 10, 9: just
                // the four clear vertices.
                mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        }
        return mesh;
    }

    Camera* camera = nullptr;
    std::unique_ptr<Graphics> graphics_;
    Image image_;
    static inline Window* window_ = nullptr;
    static inline std::string why_;
};

TEST_F(GraphicsTest, KnownSceneHasItsColoursAtTheProbes) {
    Place(Primitive(PrimitiveType::Box), Flat({1, 0, 0, 1}), {0, 0, 5});
    // A panel left of the cube whose centre vertex is fully transparent: a hole to the background.
    Place(PanelWithHole({0, 1, 0, 1}), Flat({1, 1, 1, 1}, BlendMode::Transparent), {-2.6f, 0, 5}, {0.6f, 0.6f, 0.6f});
    Probe(0, 0);
    ExpectColour(Pixel(5, 5), kBackground, "background in the corner");
    ExpectColour(Pixel(kWidth / 2, kHeight / 2), {1, 0, 0, 1}, "the red cube in the middle");
    const Vec3 hole = camera->WorldToScreenPoint({-2.6f, 0, 5});
    ExpectColour(Pixel(static_cast<int>(hole.x), static_cast<int>(hole.y)), kBackground, "the vertex-alpha hole");
    // Scaled by 0.6 the panel reaches 0.9 from its centre, so 0.85 is just inside the upper left
    // corner, in triangle 8, 13, 12, whose vertices are all opaque.
    const Vec3 rim = camera->WorldToScreenPoint({-2.6f - 0.85f, 0.85f, 5});
    const Rgb solid = Pixel(static_cast<int>(rim.x), static_cast<int>(rim.y));
    EXPECT_GT(solid.g, 200) << "the panel is solid green near its opaque corner";
    EXPECT_LT(solid.b, 60);
}

TEST_F(GraphicsTest, SurfacesAtEqualDepthResolveAlikeWhereverTheirMaterialsLie) {
    // Two quads in one plane, red placed first, green second. Which one shows must follow the scene,
    // not which material happens to sit lower in memory (that differs from run to run).
    std::vector<std::shared_ptr<Material>> reds, greens;
    // Reds and greens are allocated in turn and all kept alive, so that some red should lie below
    // some green and another above.
    for (int i = 0; i < 4; ++i) {
        reds.push_back(Flat({1, 0, 0, 1}));
        greens.push_back(Flat({0, 1, 0, 1}));
    }
    std::shared_ptr<Material> red[2], green[2];  // [0]: red lower in memory than green, [1]: higher
    for (const auto& r : reds) {
        for (const auto& g : greens) {
            // Each of the 16 pairs is filed by its address order; a later pair of the same order
            // replaces the earlier one.
            const int k = r.get() < g.get() ? 0 : 1;
            red[k] = r;
            green[k] = g;
        }
    }
    ASSERT_TRUE(red[0] && red[1]) << "interleaved allocations give both layouts";
    Rgb seen[2];
    for (int k = 0; k < 2; ++k) {
        MeshRenderer& a = Place(Primitive(PrimitiveType::Quad), red[k], {0, 0, 3}, {4, 4, 1});
        MeshRenderer& b = Place(Primitive(PrimitiveType::Quad), green[k], {0, 0, 3}, {4, 4, 1});
        seen[k] = Probe(kWidth / 2, kHeight / 2);
        world.Destroy(a.object());
        world.Destroy(b.object());
        // Without the flush the first pair could still be in the scene when the second is drawn,
        // and the comparison would mean nothing.
        world.FlushDestroyed();
    }
    // Which colour wins is left open; the two memory layouts only have to agree.
    EXPECT_EQ(seen[0].r, seen[1].r);
    EXPECT_EQ(seen[0].g, seen[1].g);
}

TEST_F(GraphicsTest, ChangedVertexColoursReachTheScreen) {
    // As a building hides around an impact: its own mesh's vertex alpha drops to 0.
    MeshRenderer& wall = Place(Primitive(PrimitiveType::Quad), Flat({1, 1, 1, 1}, BlendMode::Transparent), {0, 0, 3}, {4, 4, 1});
    auto& filter = *wall.filter();
    // One colour for each of the quad's four vertices.
    filter.mesh().SetColors(std::vector<Color>(4, Color{1, 1, 0, 1}));
    ExpectColour(Probe(kWidth / 2, kHeight / 2), {1, 1, 0, 1}, "opaque yellow");
    // The mesh has been drawn once by now, so this catches colours that were uploaded the first
    // time and not refreshed.
    filter.mesh().SetColors(std::vector<Color>(4, Color{1, 1, 0, 0}));
    ExpectColour(Probe(kWidth / 2, kHeight / 2), kBackground, "hidden");
}

TEST_F(GraphicsTest, MeshesSharingMaterialAndMeshDrawInOneCall) {
    const auto box = Primitive(PrimitiveType::Box);
    const auto red = Flat({1, 0, 0, 1});
    const auto white = Flat({1, 1, 1, 1});
    for (int i = 0; i < 200; ++i) {
        // Twenty columns by ten rows, x from -3 to 2.7 and y from -1.5 to 1.2. Materials alternate
        // along the row, so drawing in creation order would break the batches at every box.
        Place(box, i % 2 ? red : white, {static_cast<float>(i % 20) * 0.3f - 3, static_cast<float>(i / 20) * 0.3f - 1.5f, 12},
              {0.2f, 0.2f, 0.2f});
    }
    Probe(0, 0);
    // Two batches, and the full-screen grade pass.
    EXPECT_EQ(graphics_->stats().drawCalls, 3);
    EXPECT_EQ(graphics_->stats().instances, 200);
    // Shares the red material but not the box mesh, so it can't join either batch.
    Place(Primitive(PrimitiveType::Sphere), red, {0, 0, 12}, {0.2f, 0.2f, 0.2f});
    Probe(0, 0);
    EXPECT_EQ(graphics_->stats().drawCalls, 4) << "another mesh is another batch";
}

TEST_F(GraphicsTest, OffScreenMeshesAreNotDrawn) {
    Place(Primitive(PrimitiveType::Box), Flat({1, 0, 0, 1}), {0, 0, -5});  // behind the camera
    Place(Primitive(PrimitiveType::Box), Flat({1, 0, 0, 1}), {50, 0, 5});  // far to the right
    Probe(0, 0);
    // The count is checked rather than pixels, because a mesh sent to the GPU and clipped there
    // would leave the same picture.
    EXPECT_EQ(graphics_->stats().instances, 0);
}

TEST_F(GraphicsTest, BlendedObjectsDrawBackToFrontWhateverTheirOrder) {
    const auto quad = Primitive(PrimitiveType::Quad);
    const auto halfRed = Flat({1, 0, 0, 0.5f}, BlendMode::Transparent);
    const auto halfBlue = Flat({0, 0, 1, 0.5f}, BlendMode::Transparent);
    // Black adds nothing to the sums below: blue over black gives 128, then red over that gives
    // red 128 and halves blue to 64.
    camera->backgroundColor = {0, 0, 0, 1};
    MeshRenderer& red = Place(quad, halfRed, {0, 0, 4}, {3, 3, 1});
    MeshRenderer& blue = Place(quad, halfBlue, {0, 0, 6}, {3, 3, 1});
    // Red is nearer: drawn last, it keeps half its colour and blue a quarter.
    const Rgb redInFront = Probe(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(redInFront.r, 128, 4);
    EXPECT_NEAR(redInFront.b, 64, 4);
    // Only the depths are swapped. The objects and their creation order stay, so one of the two
    // halves must fail if drawing followed creation order.
    red.transform().position({0, 0, 6});
    blue.transform().position({0, 0, 4});
    const Rgb blueInFront = Probe(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(blueInFront.b, 128, 4);
    EXPECT_NEAR(blueInFront.r, 64, 4);
}

TEST_F(GraphicsTest, OpaqueHidesWhatIsBehindItAndBlendedShowsIt) {
    camera->backgroundColor = {0, 0, 0, 1};
    Place(Primitive(PrimitiveType::Quad), Flat({0, 1, 0, 1}), {0, 0, 8}, {4, 4, 1});
    Place(Primitive(PrimitiveType::Quad), Flat({1, 0, 0, 1}), {0, 0, 10}, {8, 8, 1});  // behind the green
    // The blended quad is the farthest. Drawn without regard to the opaque depth, it would tint
    // the centre to about (0, 128, 128).
    Place(Primitive(PrimitiveType::Quad), Flat({0, 0, 1, 0.5f}, BlendMode::Transparent), {0, 0, 12}, {8, 8, 1});
    const Rgb centre = Probe(kWidth / 2, kHeight / 2);
    ExpectColour(centre, {0, 1, 0, 1}, "the nearest opaque quad");
}

TEST_F(GraphicsTest, PostProcessingWeightBlendsTheGrade) {
    Place(Primitive(PrimitiveType::Box), Flat({1, 0, 0, 1}), {0, 0, 5});
    SceneObject& o = world.CreateObject("Grade");
    auto& volume = o.Add<PostProcessVolume>();
    volume.settings.saturation = 0;
    volume.weight = 0;
    ExpectColour(Probe(kWidth / 2, kHeight / 2), {1, 0, 0, 1}, "no weight: untouched");
    volume.weight = 1;
    const Rgb grey = Probe(kWidth / 2, kHeight / 2);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // 0.2126 is the weight of red in Rec. 709 luminance, so pure red turns to a grey of about 54.
    EXPECT_NEAR(grey.r, 0.2126 * 255, 3);
    volume.weight = 0.5f;
    const Rgb half = Probe(kWidth / 2, kHeight / 2);
    // An even mix of red 255 and grey 54 would be near 155, with green near 27; the bounds are
    // loose and only ask for something between the two ends.
    EXPECT_GT(half.r, grey.r + 40);
    EXPECT_GT(half.g, 10);
    // Full saturation again, so that the vignette alone accounts for the darker corner.
    volume.settings.saturation = 1;
    volume.settings.vignette = 1;
    volume.weight = 1;
    const Rgb corner = Probe(0, 0);
    EXPECT_LT(corner.b, kBackground.b * 255 * 0.6) << "the vignette darkens the corners";
}

TEST_F(GraphicsTest, OutlineRingsTheSilhouetteAtItsWidth) {
    MeshRenderer& cube = Place(Primitive(PrimitiveType::Box), Flat({1, 1, 1, 1}), {0, 0, 5});
    auto& outline = cube.object().Add<Outline>();
    outline.color = {1, 0, 0, 1};
    outline.width = 4;
    // The near face, at z = 4.5, looks larger than the far one, so its right edge is the
    // silhouette's edge on screen.
    const int edge = static_cast<int>(camera->WorldToScreenPoint({0.5f, 0, 4.5f}).x);
    Probe(0, 0);
    // With a width of 4, two pixels out is inside the ring and nine is well clear of it.
    ExpectColour(Pixel(edge + 2, kHeight / 2), {1, 0, 0, 1}, "within the width");
    ExpectColour(Pixel(edge + 9, kHeight / 2), kBackground, "beyond the width");
    ExpectColour(Pixel(kWidth / 2, kHeight / 2), {1, 1, 1, 1}, "the object itself");
    outline.enabled(false);
    ExpectColour(Probe(edge + 2, kHeight / 2), kBackground, "switched off");
}

TEST_F(GraphicsTest, SpritesAndParticlesDrawWithTheBlendedObjects) {
    SceneObject& marker = world.CreateObject("Marker");
    marker.transform().position({-1.5f, 0, 5});
    auto& sprite = marker.Add<SpriteRenderer>();
    sprite.color = {1, 0, 1, 1};
    sprite.billboard = true;
    SceneObject& puff = world.CreateObject("Puff");
    puff.transform().position({1.5f, 0, 5});
    auto& particles = puff.Add<ParticleSystem>();
    // No emission over time, no speed and a point shape: exactly the three particles of Emit,
    // stacked on the object's position where the probe looks.
    particles.rateOverTime = 0;
    particles.startSpeed = {0, 0};
    particles.startSize = {1.5f, 1.5f};
    // Equal ends of the colour range leave no room for a random pick.
    particles.startColorMin = particles.startColorMax = {1, 1, 0, 1};
    particles.shape = ParticleShape::Point;
    particles.Emit(3);
    Probe(0, 0);
    const Vec3 s = camera->WorldToScreenPoint({-1.5f, 0, 5});
    ExpectColour(Pixel(static_cast<int>(s.x), static_cast<int>(s.y)), {1, 0, 1, 1}, "the sprite");
    const Vec3 p = camera->WorldToScreenPoint({1.5f, 0, 5});
    const Rgb centre = Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(centre.r, 200) << "the soft particle's bright middle";
    EXPECT_GT(centre.g, 200);
    EXPECT_EQ(graphics_->stats().particles, 3);
}

TEST_F(GraphicsTest, SunPointLightsAndFogShadeLitSurfaces) {
    auto lit = Flat({1, 1, 1, 1});
    lit->lit = true;
    Place(Primitive(PrimitiveType::Quad), lit, {0, 0, 5}, {10, 10, 1});
    auto& settings = world.CreateObject("Look").Add<RenderSettings>().environment;
    // Sky and ground match, so the ambient part does not depend on which way the surface faces:
    // 0.2 * 255 = 51.
    settings.ambientSky = settings.ambientGround = {0.2f, 0.2f, 0.2f, 1};
    settings.fog = false;
    const int ambient = Probe(kWidth / 2, kHeight / 2).r;
    EXPECT_NEAR(ambient, 51, 3) << "ambient only";

    SceneObject& sun = world.CreateObject("Sun");
    auto& light = sun.Add<Light>();
    light.intensity = 0.5f;
    sun.transform().rotation(Euler(0, 0, 0));  // shining along +z, straight onto the quad
    // Ambient 0.2 plus the sun's 0.5 head on makes 0.7; turned by 60 degrees the sun gives 0.5 *
    // 0.5, and the sum is 0.45.
    EXPECT_NEAR(Probe(kWidth / 2, kHeight / 2).r, 0.7 * 255, 3);
    sun.transform().rotation(Euler(0, 60, 0));  // at a slant: cos 60 of it
    EXPECT_NEAR(Probe(kWidth / 2, kHeight / 2).r, 0.45 * 255, 3);
    // Each light is switched off before the next check, so that what follows is compared with
    // ambient alone.
    sun.SetActive(false);

    SceneObject& lamp = world.CreateObject("Lamp");
    lamp.transform().position({-2, 0, 4});
    auto& point = lamp.Add<Light>();
    point.type = LightType::Point;
    // The lamp is 1 from the quad at its nearest point. The far probe at (2, 0, 5) is about 4.1
    // away, beyond the range of 3.
    point.range = 3;
    const Vec3 nearLamp = camera->WorldToScreenPoint({-2, 0, 5});
    const Vec3 farFromLamp = camera->WorldToScreenPoint({2, 0, 5});
    Probe(0, 0);
    EXPECT_GT(Pixel(static_cast<int>(nearLamp.x), static_cast<int>(nearLamp.y)).r, ambient + 60);
    EXPECT_NEAR(Pixel(static_cast<int>(farFromLamp.x), static_cast<int>(farFromLamp.y)).r, ambient, 3) << "out of its range";
    lamp.SetActive(false);

    settings.fog = true;
    settings.fogColor = {0, 0, 1, 1};
    settings.fogStart = 1;
    // The quad's centre is 5 from the camera, past the end at 3, so none of its own white remains.
    settings.fogEnd = 3;
    ExpectColour(Probe(kWidth / 2, kHeight / 2), {0, 0, 1, 1}, "past the fog's end: all fog");
}

// Supplies a white square covering the first 20 pixels each way from the top left, as two
// triangles in a single command with no texture. It ignores the size it is given.
class WhiteCorner : public UiSource {
public:
    void BuildUi(UiFrame& frame, Vec2) override {
        UiDrawList& list = frame.screen();
        list.vertices = {{{0, 0}, {0, 0}, 0xffffffffu}, {{20, 0}, {1, 0}, 0xffffffffu}, {{20, 20}, {1, 1}, 0xffffffffu},
                         {{0, 20}, {0, 1}, 0xffffffffu}};
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands = {{nullptr, 0, 6, {0, 0, 0, 0}}};
    }
};

TEST_F(GraphicsTest, ScreenUiDrawsLastOverTheScene) {
    // At depth 1 the quad is close to the camera and fills the view, so white at the corner means
    // the UI went over it.
    Place(Primitive(PrimitiveType::Quad), Flat({1, 0, 0, 1}), {0, 0, 1}, {10, 10, 1});
    WhiteCorner corner;
    world.Service<UiOverlay>().Add(corner);
    ExpectColour(Probe(5, 5), {1, 1, 1, 1}, "the UI's top-left square");
    ExpectColour(Pixel(40, 40), {1, 0, 0, 1}, "the scene beside it");
    // The corner is a local that the world's overlay outlives, so it is taken out before it goes
    // out of scope.
    world.Service<UiOverlay>().Remove(corner);
}

}  // namespace
}  // namespace platform
