/*
 * Runs emitters in a test world and reads back the live particles, by count and by field.
 * Particles come either from advancing time, through the rate and the bursts, or straight from
 * Emit(), which lets shapes and start ranges be checked before the particles have moved. Where a
 * count must not fall, the lifetime is longer than the run.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshFilter.h"

namespace platform {
namespace {

class ParticleSystemTest : public gyre::testing::TestWorld {
protected:
    // The default range {1, 1} gives every particle exactly one second, which keeps expected
    // counts easy to work out. A rate of 0 leaves emission to bursts and Emit().
    ParticleSystem& Emitter(float rate, Range lifetime = {1, 1}) {
        SceneObject& o = world.CreateObject("Emitter");
        auto& ps = o.Add<ParticleSystem>();
        ps.rateOverTime = rate;
        ps.startLifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndLifetimeSetHowManyLive) {
    // 30 a second living 1 s: a steady 30 once the first ones start dying.
    ParticleSystem& ps = Emitter(30);
    Seconds(0.5f);
    // Half a second at 30 a second gives 15, with none old enough to die yet; the margin of 1
    // allows for where the frame steps fall.
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    Seconds(2);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndAgainWhenLooping) {
    ParticleSystem& ps = Emitter(0, {10, 10});
    ps.duration = 1;
    // The counts are read at 0.25, 0.75 and 1.25 s of a 1 s cycle: 5 from the burst at 0, 12 once
    // the one at 0.5 has fired, and 17 after the second cycle's first burst.
    ps.bursts = {{0, 5}, {0.5f, 7}};
    Seconds(0.25f);
    EXPECT_EQ(ps.particleCount(), 5);
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 12);
    Seconds(0.5f);  // into the second cycle
    EXPECT_EQ(ps.particleCount(), 17);
    // Looping goes off 0.25 s into the second cycle, whose burst at 0.5 is still to come: 17 + 7 =
    // 24. The whole run takes 4.25 s, so with a lifetime of 10 s no particle has died.
    ps.looping = false;
    Seconds(3);
    EXPECT_EQ(ps.particleCount(), 24) << "the cycle that was running finishes, then no more";
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StoppingLetsTheLiveOnesFinish) {
    // Stop() and switching emission off must have the same effect on live particles, so both go
    // through the same checks, each with a new emitter.
    for (const bool byEmission : {false, true}) {
        ParticleSystem& ps = Emitter(60, {1, 1});
        Seconds(0.5f);
        const int live = ps.particleCount();
        ASSERT_GT(live, 20);
        if (byEmission) {
            ps.emissionEnabled(false);
        } else {
            ps.Stop();
        }
        EXPECT_FALSE(ps.isEmitting());
        // The oldest particle is about 0.5 s old here and 0.75 s after this step, still under its
        // lifetime of 1 s. The 0.8 s that follow bring even the youngest to about 1.05 s.
        Seconds(0.25f);
        EXPECT_EQ(ps.particleCount(), live) << "none born, none old enough to die";
        Seconds(0.8f);
        EXPECT_EQ(ps.particleCount(), 0) << "every one lived out its second";
        world.Destroy(ps.object());
    }
}

TEST_F(ParticleSystemTest, RestartBeginsAgainFromNothing) {
    ParticleSystem& ps = Emitter(0, {5, 5});
    ps.bursts = {{0, 8}};
    ps.looping = false;
    ps.duration = 1;
    Seconds(2);
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_FALSE(ps.isPlaying());
    ps.Restart();
    // Restart() clears the particles at once but emits nothing itself; the burst waits for the
    // next frame.
    EXPECT_EQ(ps.particleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 8) << "the burst at 0 fires again";
    Seconds(2);
    // The 8 from the restart are about 2 s into their 5 s, so they are still alive when the new
    // cycle's burst adds 8 more.
    ps.Play();
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 16) << "playing a finished single cycle starts it over, keeping the live ones";
}

TEST_F(ParticleSystemTest, CapacityCapsTheCount) {
    ParticleSystem& ps = Emitter(0, {5, 5});
    ps.maxParticles = 50;
    // Asks for more than the limit: the request is cut to the 50 that fit, not refused.
    ps.Emit(80);
    EXPECT_EQ(ps.particleCount(), 50);
}

TEST_F(ParticleSystemTest, StartValuesComeFromTheirRanges) {
    ParticleSystem& ps = Emitter(0, {2, 3});
    ps.startSpeed = {4, 6};
    ps.startSize = {0.5f, 0.7f};
    ps.startColorMin = {1, 0, 0, 1};
    ps.startColorMax = {1, 1, 0, 1};
    ps.Emit(200);
    float lowSpeed = 1e9f, highSpeed = 0;
    for (int i = 0; i < ps.particleCount(); ++i) {
        const Particle& p = ps.particle(i);
        const float speed = glm::length(p.velocity);
        lowSpeed = std::min(lowSpeed, speed);
        highSpeed = std::max(highSpeed, speed);
        EXPECT_GE(p.lifetime, 2);
        EXPECT_LE(p.lifetime, 3);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 0.7f);
        // Red and blue are the same at both ends of the colour range, so they are fixed whatever
        // is drawn; only green can vary.
        EXPECT_FLOAT_EQ(p.color.r, 1);
        EXPECT_FLOAT_EQ(p.color.b, 0);
    }
    EXPECT_GE(lowSpeed, 4 - 1e-4f);
    EXPECT_LE(highSpeed, 6 + 1e-4f);
    // With 200 even draws over a range 2 wide, missing the lowest or highest 0.3 is practically
    // impossible. One constant speed inside the range would pass the two bounds above but fail
    // here.
    EXPECT_LT(lowSpeed, 4.3f) << "the range is spread over";
    EXPECT_GT(highSpeed, 5.7f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectsForwardAxis) {
    ParticleSystem& ps = Emitter(0, {5, 5});
    ps.object().transform().rotation(Euler(-90, 0, 0));  // forward turned to +y
    ps.shape = ParticleShape::Cone;
    ps.coneAngle = 10;
    ps.Emit(100);
    for (int i = 0; i < ps.particleCount(); ++i) {
        const Vec3 direction = glm::normalize(ps.particle(i).velocity);
        // For a unit vector, y is the cosine of its angle from +y. The cone's edge at 10 degrees
        // gives about 0.985, and the extra half degree leaves room for rounding.
        EXPECT_GT(direction.y, std::cos(10.5f * kDeg2Rad));
    }
}

// A batch is placed where the emitter is at that moment, through its parents' moves, turns and scale.
TEST_F(ParticleSystemTest, ParticlesAreBornWhereTheEmitterIsThroughItsParents) {
    SceneObject& holder = world.CreateObject("Holder");
    holder.transform().position({10, 0, 0});
    holder.transform().rotation(Euler(0, 90, 0));  // the holder's forward is +x
    holder.transform().localScale({2, 2, 2});
    SceneObject& o = world.CreateObject("Emitter", &holder.transform());
    // The holder's scale doubles this to 6 and its turn lays it along +x, so the emitter sits 6 to
    // the right of the holder: 10 + 6 = 16 in the first case, -10 + 6 = -4 in the second.
    o.transform().localPosition({0, 0, 3});
    auto& ps = o.Add<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.startLifetime = {5, 5};
    ps.shape = ParticleShape::Sphere;
    ps.radius = 0.5f;
    struct Case {
        Vec3 holderAt;
        Vec3 centre;
    };
    // Index of the current batch's first particle. Earlier ones stay where they were born, around
    // the previous centre, and must not be measured against the new one.
    int from = 0;
    for (const Case c : {Case{{10, 0, 0}, {16, 0, 0}}, Case{{-10, 5, 0}, {-4, 5, 0}}}) {
        holder.transform().position(c.holderAt);
        ps.Emit(50);
        ASSERT_EQ(ps.particleCount(), from + 50);
        for (int i = from; i < ps.particleCount(); ++i) {
            const Particle& p = ps.particle(i);
            // The radius of 0.5 is doubled by the holder's scale, hence a limit of 1.
            EXPECT_LE(glm::length(p.position - c.centre), 1.0f + 1e-4f) << i;
            // Outwards from the centre, turned with the holder.
            const Vec3 out = p.position - c.centre;
            // Very close to the centre, or at almost no speed, a direction means little and
            // normalizing could divide by zero, so such particles are left out.
            if (glm::length(out) > 0.05f && glm::length(p.velocity) > 1e-3f) {
                EXPECT_GT(glm::dot(glm::normalize(out), glm::normalize(p.velocity)), 0.999f) << i;
            }
        }
        from = ps.particleCount();
    }
}

TEST_F(ParticleSystemTest, GravityBendsThePathDown) {
    ParticleSystem& ps = Emitter(0, {10, 10});
    ps.shape = ParticleShape::Point;
    ps.startSpeed = {0, 0};
    ps.gravityModifier = 1;
    ps.Emit(1);
    Seconds(1);
    // A fall from rest covers half of 9.81 in the first second, about 4.9; the margin allows for
    // motion computed in frame steps instead of by the exact formula.
    EXPECT_NEAR(ps.particle(0).position.y, -9.81f * 0.5f, 0.25f);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
    ParticleSystem& ps = Emitter(0, {2, 2});
    ps.startSize = {1, 1};
    ps.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    ps.sizeOverLifetime = Curve::Linear(0, 1, 1, 3);
    ps.Emit(1);
    // One second of a two second life is the halfway point: green and alpha, going from 1 to 0,
    // read 0.5, and the size curve, going from 1 to 3, reads 2. The start size of 1 lets the
    // curve's value show directly.
    Seconds(1);
    const Particle& p = ps.particle(0);
    const Color halfway = ps.ColorOf(p);
    EXPECT_NEAR(halfway.g, 0.5f, 0.02f);
    EXPECT_NEAR(halfway.a, 0.5f, 0.02f);
    EXPECT_NEAR(ps.SizeOf(p), 2, 0.05f);
}

TEST_F(ParticleSystemTest, MeshSurfaceEmissionStartsOnTheSurface) {
    SceneObject& body = world.CreateObject("Body");
    body.transform().position({10, 0, 0});
    body.transform().localScale({2, 2, 2});
    auto& filter = body.Add<MeshFilter>();
    filter.primitive = PrimitiveType::Box;
    ParticleSystem& ps = Emitter(0, {5, 5});
    ps.shape = ParticleShape::Mesh;
    ps.shapeMesh = filter;
    ps.startSpeed = {0, 0};
    ps.Emit(100);
    for (int i = 0; i < ps.particleCount(); ++i) {
        // Undoing the body's position and scale gives coordinates in the unit box. A point on a
        // face has one coordinate at 0.5 or -0.5 and none beyond, so the largest absolute value is
        // 0.5; a point inside the box would give less.
        const Vec3 local = body.transform().InverseTransformPoint(ps.particle(i).position);
        const float outer = std::max({std::abs(local.x), std::abs(local.y), std::abs(local.z)});
        EXPECT_NEAR(outer, 0.5f, 1e-4f) << "on a face of the unit box";
    }
}

TEST_F(ParticleSystemTest, EmittersDoNotDrawFromTheGamesRandomSource) {
    world.random().Seed(99);
    const float expected = world.random().Value();
    // Seeding again with the same number replays the sequence, so the draw at the end equals the
    // first one only if emission took nothing from this source. The count check makes sure that
    // particles were in fact emitted.
    world.random().Seed(99);
    ParticleSystem& ps = Emitter(100);
    Seconds(0.5f);
    ASSERT_GT(ps.particleCount(), 0);
    EXPECT_EQ(world.random().Value(), expected);
}

}  // namespace
}  // namespace platform
