// The shipped effect templates, made and run as the game makes them: one-shot effects remove
// themselves, lasting ones live until told to go and then fade out within their delay.
#include <gtest/gtest.h>

#include "../platform/physics/PhysicsTestScene.h"
#include "effects/FXUtils.h"
#include "effects/FXWeaponFiring.h"
#include "platform/content/Assets.h"
#include "platform/log/Log.h"

namespace gyre::testing {
namespace {

class EffectTemplatesTest : public PhysicsScene {
protected:
    // The content root is shared by the whole process, so the old one is kept before the body
    // replaces it, and the destructor puts it back for the tests that follow.
    EffectTemplatesTest() : previous_(platform::Assets::Root()) { platform::Assets::Root(GYRE_SOURCE_DIR "/content"); }
    ~EffectTemplatesTest() override { platform::Assets::Root(previous_); }

    // The returned Ref turns false once the object is gone, which is how the tests see an effect
    // end. A template that cannot be made is reported here and gives an empty Ref, so callers
    // assert it before use.
    platform::Ref<platform::SceneObject> Make(const std::string& name) {
        auto made = platform::Assets::Instantiate(world, name);
        EXPECT_TRUE(made) << (made ? "" : made.error().Message());
        return made ? platform::Ref<platform::SceneObject>(made.value()) : platform::Ref<platform::SceneObject>();
    }
    static int Particles(const platform::SceneObject& effect) {
        int count = 0;
        for (const auto* emitter : effect.GetAllInChildren<platform::ParticleSystem>(true)) count += emitter->particleCount();
        return count;
    }

private:
    std::string previous_;
};

TEST_F(EffectTemplatesTest, OneShotEffectsShowThemselvesAndGoByThemselves) {
    // Listens across all seven templates, so a message logged while any of them is made or run
    // fails the test.
    platform::LogCapture log;
    for (const char* name : {"PF FX Muzzle Flash", "PF FX Impact Sparks", "PF FX Explosion Small",
                             "PF FX Explosion Large", "PF FX Blood", "PF FX Blood Green", "PF FX Debris Dust"}) {
        SCOPED_TRACE(name);
        auto effect = Make(name);
        ASSERT_TRUE(effect);
        Frames(3);
        EXPECT_GT(Particles(*effect), 0);
        // Six seconds is the upper bound on the life of a one-shot effect here.
        Seconds(6);
        EXPECT_FALSE(effect);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EffectTemplatesTest, LastingEffectsLiveUntilDestroyedThenFadeOut) {
    for (const char* name : {"PF FX Bullet Trail", "PF FX Smoke", "PF FX Burning", "PF FX Missile Exhaust",
                             "PF FX Muzzle Fire", "PF Firing Machine Gun", "PF Firing Tesla"}) {
        SCOPED_TRACE(name);
        auto effect = Make(name);
        ASSERT_TRUE(effect);
        // Longer than the six seconds allowed to one-shot effects, so a template that ends by
        // itself would be caught.
        Seconds(8);
        ASSERT_TRUE(effect);
        const int before = Particles(*effect);
        EXPECT_GT(before, 0);
        auto* fx = effect->Get<FXUtils>();
        ASSERT_NE(fx, nullptr);
        fx->Destroy();
        Frames(3);
        ASSERT_TRUE(effect);  // fading: what was emitted lives out its time
        EXPECT_GT(Particles(*effect), 0);
        // The delay is read before time moves on, while the component still exists. The three
        // frames already spent count towards it, which adds to the margin of 0.1 s.
        Seconds(fx->autoDestroyDelay + 0.1f);
        EXPECT_FALSE(effect);
    }
}

TEST_F(EffectTemplatesTest, ALargeBlastThrowsNearbyCrates) {
    Ground();
    auto& crate = Box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    auto& body = crate.Add<platform::Rigidbody>();
    body.mass(2);  // a light crate, as the level's debris is
    // Lets the crate come to rest before the blast, so that settling is not taken for a throw.
    Frames(5);
    auto blast = Make("PF FX Explosion Large");
    Frames(10);
    // The centre started 0.5 high and 2 along x, so the two checks ask for a real lift and a push
    // outward.
    EXPECT_GT(crate.transform().position().y, 0.6f);
    EXPECT_GT(crate.transform().position().x, 2.0f);
}

}  // namespace
}  // namespace gyre::testing
