/*
 * Runs small effects through fixed-length frames and checks what FXUtils does over time: switching
 * parts and emitters, removing itself after a delay, spinning, and driving scale, alpha or light
 * intensity from curves. Effect() builds the usual scene of a root with one part and one emitter,
 * and a test sets fields on the returned component before it steps frames. Many checks sit just
 * before and just after a deadline, so changing one step shifts the meaning of those after it.
 */
#include "effects/FXUtils.h"

#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "TestWorld.h"
#include "platform/content/Pool.h"
#include "platform/math/Rotation.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace gyre::testing {
namespace {

using platform::Curve;
using platform::Vec3;

// Counts how often its object is hidden.
class HideCounter : public platform::Component {
public:
    int hidden = 0;

protected:
    void OnDeactivate() override { ++hidden; }
};

class FXUtilsTest : public TestWorld {
protected:
    // An effect root with one shown part and one emitter that sprays continuously.
    FXUtils& Effect(const char* name = "Effect") {
        auto& root = world.CreateObject(name);
        auto& part = world.CreateObject("Glow", &root.transform());
        counter = &part.Add<HideCounter>();
        auto& sparks = world.CreateObject("Sparks", &root.transform());
        emitter = &sparks.Add<platform::ParticleSystem>();
        emitter->rateOverTime = 50;
        // Both ends are 5, so a particle outlives the tests that count them and a falling count
        // cannot come from age.
        emitter->startLifetime = {5, 5};
        auto& fx = root.Add<FXUtils>();
        fx.gameObjects.emplace_back(part);
        fx.particleSystems.emplace_back(emitter);
        return fx;
    }

    // Both point into the effect that Effect() built last and are null before the first call. They
    // own nothing, so they dangle once that effect is destroyed.
    HideCounter* counter = nullptr;
    platform::ParticleSystem* emitter = nullptr;
};

TEST_F(FXUtilsTest, StoppingHidesPartsOnceAndLetsEmittedParticlesLive) {
    FXUtils& fx = Effect();
    Seconds(0.5f);
    const int emitted = emitter->particleCount();
    ASSERT_GT(emitted, 10);
    fx.IsPlaying(false);
    // The repeated stop must find nothing to do. Only the counter can tell, since the object's
    // state looks the same after one hide or two.
    fx.IsPlaying(false);
    EXPECT_EQ(counter->hidden, 1);
    EXPECT_FALSE(counter->object().activeSelf());
    EXPECT_FALSE(emitter->isEmitting());
    Seconds(0.5f);
    EXPECT_EQ(emitter->particleCount(), emitted);  // none new, none gone

    fx.IsPlaying(true);
    EXPECT_TRUE(counter->object().activeSelf());
    EXPECT_TRUE(emitter->isEmitting());
    Seconds(0.2f);
    EXPECT_GT(emitter->particleCount(), emitted);
}

TEST_F(FXUtilsTest, AutomaticRemovalStopsAtItsTimeAndDeletesAfterTheDelay) {
    FXUtils& fx = Effect();
    fx.enableAutoDestroy = true;
    fx.autoDestroyTime = 2;
    fx.autoDestroyDelay = 1;
    platform::Ref<platform::SceneObject> root(fx.object());
    Seconds(1.9f);
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_TRUE(emitter->isEmitting());
    // At 2.05 s the stop time of 2 s has passed, but the object must stay until 2 + 1 = 3 s.
    Seconds(0.15f);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(emitter->isEmitting());
    // The switch is cleared as it fires, so the timer cannot set it off again.
    EXPECT_FALSE(fx.enableAutoDestroy);
    Seconds(0.8f);  // 2.85 s
    EXPECT_TRUE(root);
    Seconds(0.2f);  // 3.05 s
    EXPECT_FALSE(root);
}

TEST_F(FXUtilsTest, AutomaticStartSwitchesOnAtItsTime) {
    FXUtils& fx = Effect();
    fx.IsPlaying(false);
    fx.enableAutoEnable = true;
    fx.autoEnableTime = 0.5f;
    Seconds(0.4f);
    EXPECT_FALSE(fx.IsPlaying());
    Seconds(0.15f);
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_TRUE(counter->object().activeSelf());
    EXPECT_TRUE(emitter->isEmitting());
}

TEST_F(FXUtilsTest, SpinsAboutItsOwnAxes) {
    FXUtils& fx = Effect();
    fx.transform().localRotation(platform::Euler(90, 0, 0));  // its own y axis lies along the world's z
    // Taken before the spin. A turn about the world's y would swing this vector from z towards x,
    // while a turn about the effect's own y leaves it in place.
    const Vec3 ownUp = fx.transform().up();
    fx.enableRotation = true;
    fx.rotationSpeed = {0, 90, 0};
    Seconds(1);
    EXPECT_NEAR(glm::distance(fx.transform().up(), ownUp), 0, 1e-3f);  // turned about its own y
    // Catches an effect that never turned, which the check above would let pass.
    EXPECT_NEAR(platform::Angle(fx.transform().localRotation(), platform::Euler(90, 0, 0)), 90, 0.5f);
}

TEST_F(FXUtilsTest, ScaleCurveLoopsOrEndsOnItsLastValue) {
    struct Case {
        bool loop;
        float after;
        float scale;
    };
    // The looping case is read one frame after the 0.5 s end, when it has wrapped to about 1. The
    // other is read at 1 s, well past the end, and must rest on 3.
    for (const Case c : {Case{false, 1.0f, 3.0f}, Case{true, 0.5f + 1.0f / 60, 1.0f}}) {
        SCOPED_TRACE(c.loop);
        FXUtils& fx = Effect();
        fx.enableScaleCurve = true;
        fx.scaleCurve = Curve::Linear(0, 1, 1, 3);
        fx.scaleCurveDuration = 0.5f;
        fx.scaleCurveLoop = c.loop;
        Frames(1);  // start: the curve's first value
        // One frame of 1/60 s is a thirtieth of the 0.5 s curve: 1 + 2/30 = 1.067.
        EXPECT_NEAR(fx.transform().localScale().x, 1 + 2 * (1.0f / 60) / 0.5f, 1e-3f);
        Seconds(0.25f - 1.0f / 60);
        EXPECT_NEAR(fx.transform().localScale().y, 2, 0.01f);
        Seconds(c.after - 0.25f);
        // One frame is worth 0.067 of scale, so the tolerance of 0.07 accepts a wrapped timer at
        // zero or at one frame in.
        EXPECT_NEAR(fx.transform().localScale().z, c.scale, 0.07f);
        // A curve that ends switches itself off; a looping one stays on.
        EXPECT_EQ(fx.enableScaleCurve, c.loop);
        if (!c.loop) {
            Seconds(1);
            EXPECT_EQ(fx.transform().localScale(), Vec3(3, 3, 3));
        }
        world.Destroy(fx.object());
    }
}

TEST_F(FXUtilsTest, ARandomStartLandsAnywhereInTheCycle) {
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        auto& o = world.CreateObject("Pulse");
        auto& fx = o.Add<FXUtils>();
        fx.enableScaleCurve = true;
        fx.scaleCurve = Curve::Linear(0, 0, 1, 1);
        fx.scaleCurveDuration = 4;
        fx.scaleCurveRandomStartPos = true;
        Frames(1);
        highest = std::max(highest, fx.scaleCurveTimer);
        // The start and every frame read the curve at the timer's share of the duration.
        EXPECT_NEAR(o.transform().localScale().x, fx.scaleCurveTimer / 4, 1e-4f);
    }
    // Without a random start the timer would read one frame, about 0.017. If the starts spread
    // evenly over 4 s, the odds of all 20 staying below 1 are 0.25 to the 20th, too small to fail
    // by chance in practice.
    EXPECT_GT(highest, 1.0f);
}

TEST_F(FXUtilsTest, AlphaCurveScalesTheSpritesAlphaOrReplacesIt) {
    struct Case {
        bool multiplier;
        float atStart, atHalf;
    };
    // The sprite's own alpha is 0.5. As a multiplier the curve gives 0.5 * 1 and 0.5 * 0.5;
    // otherwise its values 1 and 0.5 stand as they are.
    for (const Case c : {Case{true, 0.5f, 0.25f}, Case{false, 1.0f, 0.5f}}) {
        SCOPED_TRACE(c.multiplier);
        auto& o = world.CreateObject("Flash");
        auto& sprite = o.Add<platform::SpriteRenderer>();
        sprite.color = {1, 0.5f, 0.25f, 0.5f};
        auto& fx = o.Add<FXUtils>();
        fx.enableAlphaCurve = true;
        fx.alphaCurve = Curve::Linear(0, 1, 1, 0);
        fx.alphaCurveDuration = 1;
        fx.alphaCurveLoop = false;
        fx.alphaCurveMutiplier = c.multiplier;
        Frames(1);  // start, and one frame of the curve
        EXPECT_EQ(fx.alphaCurve_SpriteRenderer.get(), &sprite);
        // The authored alpha is kept in both modes. Scaling from the current alpha instead would
        // compound from frame to frame.
        EXPECT_FLOAT_EQ(fx.alphaCurveOriginValue, 0.5f);
        EXPECT_NEAR(sprite.color.a, c.atStart, 0.02f);
        Seconds(0.5f - kFrame);  // half way through
        EXPECT_NEAR(sprite.color.a, c.atHalf, 0.01f);
        EXPECT_EQ(sprite.color.r, 1);
        EXPECT_EQ(sprite.color.g, 0.5f);
        EXPECT_EQ(fx.curColor.a, sprite.color.a);
        Seconds(1);
        EXPECT_EQ(sprite.color.a, 0);
        world.Destroy(o);
    }
}

TEST_F(FXUtilsTest, ALightAloneHasOnlyItsIntensityAnimated) {
    auto& o = world.CreateObject("Blink");
    auto& light = o.Add<platform::Light>();
    light.type = platform::LightType::Point;
    light.color = {1, 0.6f, 0.2f, 1};
    light.intensity = 4;
    auto& fx = o.Add<FXUtils>();
    fx.enableAlphaCurve = true;
    fx.alphaCurve = Curve::Linear(0, 0, 1, 1);
    fx.alphaCurveDuration = 2;
    Frames(1);
    EXPECT_EQ(fx.alphaCurve_Light.get(), &light);
    EXPECT_EQ(fx.alphaCurve_SpriteRenderer.get(), nullptr);
    EXPECT_EQ(fx.alphaCurve_Image.get(), nullptr);
    EXPECT_FLOAT_EQ(fx.alphaCurveOriginValue, 4);
    // One frame of a 2 s curve is 1/120, times the original intensity of 4: about 0.033.
    EXPECT_NEAR(light.intensity, 4 * (1.0f / 60) / 2, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(light.intensity, 2, 0.05f);
    EXPECT_EQ(light.color, (platform::Color{1, 0.6f, 0.2f, 1}));
    // 2.067 s in all is 0.067 s into the second round: 4 * 0.033 = 0.13, under the limit of 0.2.
    Seconds(1.05f);  // looping: back near the start
    EXPECT_LT(light.intensity, 0.2f);
}

TEST_F(FXUtilsTest, AUiImageFadesLikeASprite) {
    auto& canvas = world.CreateObject("Canvas");
    canvas.Add<platform::ui::Canvas>();
    auto& o = world.CreateObject("Marker", &canvas.transform());
    o.Add<platform::ui::RectTransform>();
    auto& image = o.Add<platform::ui::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& fx = o.Add<FXUtils>();
    fx.enableAlphaCurve = true;
    fx.alphaCurve = Curve::Linear(0, 1, 1, 0);
    fx.alphaCurveDuration = 1;
    Frames(1);
    EXPECT_EQ(fx.alphaCurve_Image.get(), &image);
    EXPECT_NEAR(image.color.a, 0.8f, 0.02f);
    Seconds(0.5f - kFrame);
    EXPECT_NEAR(image.color.a, 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(image.color.b, 0.6f);
}

TEST_F(FXUtilsTest, ADetachedTrailStaysWhereItWasWhileItFades) {
    auto& projectile = world.CreateObject("Projectile");
    projectile.transform().position({5, 0, 0});
    FXUtils& trail = Effect("Trail");
    trail.transform().SetParent(&projectile.transform(), false);
    trail.transform().localPosition({0, 0, -1});
    trail.autoDestroyDelay = 0.5f;
    platform::Ref<platform::SceneObject> kept(trail.object());
    Frames(2);
    // Detached before the projectile is destroyed, since a child would go with its parent.
    // Detaching must keep the world position of (5, 0, -1).
    trail.transform().SetParent(nullptr);
    // Destroy only starts the delayed deletion: with a delay of 0.5 s the trail is still there at
    // 0.3 s and gone at 0.6 s.
    trail.Destroy();
    world.Destroy(projectile);
    Seconds(0.3f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform().position(), Vec3(5, 0, -1));
    Seconds(0.3f);
    EXPECT_FALSE(kept);
}

TEST_F(FXUtilsTest, PlayOnceRestartsTheEmittersFromTheirBeginning) {
    FXUtils& fx = Effect();
    // Turns the steady spray into a single burst of 12 that does not repeat, so a second burst can
    // only come from PlayOnce.
    emitter->looping = false;
    emitter->duration = 0.2f;
    emitter->rateOverTime = 0;
    emitter->bursts = {{0, 12}};
    Seconds(0.5f);
    EXPECT_EQ(emitter->particleCount(), 12);
    fx.PlayOnce();
    Frames(1);
    EXPECT_EQ(emitter->particleCount(), 12);  // restarted: the old ones cleared, a new burst out
    EXPECT_LT(emitter->time(), 0.05f);
}

// A pooled flash (the enemies' muzzle flashes) goes back to its pool when its removal is due and,
// taken again, flashes anew as authored: burst, automatic removal and all.
TEST_F(FXUtilsTest, APooledFlashGoesBackWhenDoneAndFlashesAnewWhenTakenAgain) {
    ContentFolder content;
    // The stop at 0.15 s plus the delay of 0.35 s puts the return at 0.5 s. The particles live 0.3
    // s, so they are gone before the object is.
    content.Write("templates/PF Test Flash.json", R"({"name": "Test Flash",
        "components": [{"type": "FXUtils", "particleSystems": ["Flash:ParticleSystem"], "enableAutoDestroy": true,
                        "autoDestroyTime": 0.15, "autoDestroyDelay": 0.35}],
        "children": [{"name": "Flash", "components": [{"type": "ParticleSystem", "looping": false, "duration": 0.2,
                      "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}], "startLifetime": [0.3, 0.3],
                      "maxParticles": 16}]}]})");
    platform::SceneObject& muzzle = world.CreateObject("Muzzle");
    auto& pool = platform::Pool::Of(world);
    platform::SceneObject* first = nullptr;
    // The first round creates the object; the later ones must get the same one back with its
    // timers, flags and emitter reset.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        auto made = pool.Spawn("PF Test Flash", {0, 0, 0}, platform::kIdentityQuat, &muzzle.transform());
        ASSERT_TRUE(made);
        if (use == 0) first = made.value();
        EXPECT_EQ(made.value(), first);
        const auto* flash = made.value()->transform().children().front()->object().Get<platform::ParticleSystem>();
        Frames(2);
        EXPECT_EQ(flash->particleCount(), 8);
        EXPECT_TRUE(made.value()->Get<FXUtils>()->IsPlaying());
        Seconds(0.3f);  // stopped at 0.15 s, still there while its particles live out
        EXPECT_FALSE(made.value()->Get<FXUtils>()->IsPlaying());
        EXPECT_TRUE(made.value()->activeSelf());
        Seconds(0.3f);  // 0.15 + 0.35 s: back in the pool
        EXPECT_FALSE(made.value()->activeSelf());
        // One idle object after each round shows that it went back once and that no second was
        // made.
        EXPECT_EQ(pool.IdleCount("PF Test Flash"), 1u);
    }
}

}  // namespace
}  // namespace gyre::testing
