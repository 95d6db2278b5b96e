/*
 * Simulates particles on the CPU in a fixed-size array whose first count_ entries are alive. Each
 * Update hands the frame's time to Simulate, which ages and moves the living, then fires bursts
 * and steady emission through Emit and Spawn. Play, Stop and Restart only steer the cycle clock
 * and births. ColorOf and SizeOf work out a particle's current look from its age without changing
 * it. A small per-world service links emitters in update order, so that memory can be fetched
 * early.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

const auto registered = ComponentType<ParticleSystem>("ParticleSystem")
                            .Method("Play", &ParticleSystem::Play)
                            .Method("Stop", &ParticleSystem::Stop)
                            .Method("Restart", &ParticleSystem::Restart);

constexpr float kGravity = -9.81f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The emitters of a world in the order their updates ran this frame, the last few of them: each
// tells the one updated kDistance before it where its particles lie, for the next frame's fetch.
class UpdateOrder {
public:
    static constexpr std::size_t kDistance = 2;
    explicit UpdateOrder(World&) {}

    void Updating(ParticleSystem& emitter, std::uint64_t frame) {
        // A new frame forgets the old order, so no emitter is linked to one from the frame before.
        if (frame != frame_) {
            frame_ = frame;
            recent_.fill(nullptr);
        }
        // The ring has kDistance slots, so the slot about to be overwritten holds the emitter
        // updated two calls ago. With the order A, B, C, the call for C tells A where C's
        // particles lie.
        ParticleSystem*& earlier = recent_[next_ % kDistance];
        if (earlier) {
            earlier->aheadData_ = emitter.particles_.data();
            earlier->aheadCount_ = emitter.count_;
        }
        earlier = &emitter;
        ++next_;
    }
    // Called on deactivation, so the ring never writes through a pointer to an emitter that has
    // gone.
    void Leaving(const ParticleSystem& emitter) {
        for (ParticleSystem*& held : recent_) {
            if (held == &emitter) held = nullptr;
        }
    }

private:
    std::array<ParticleSystem*, kDistance> recent_{};
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
};

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("playOnAwake", playOnAwake);
    v.Field("maxParticles", maxParticles);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColorMin", startColorMin);
    v.Field("startColorMax", startColorMax);
    v.Field("gravityModifier", gravityModifier);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shape", shape);
    v.Field("radius", radius);
    v.Field("coneAngle", coneAngle);
    v.Field("shapeMesh", shapeMesh);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("material", material);
    v.Field("additive", additive);
}

void ParticleSystem::Create() {
    // The same effect looks the same on every run.
    random_.Seed(object().id() * 0x9E3779B97F4A7C15ull + 17);
    if (!material.empty()) {
        auto loaded = Material::Load(material.name);
        if (loaded) {
            material_ = loaded.value();
        } else {
            Log::Error(loaded.error().Message());
        }
    }
    Reserve();
    if (playOnAwake) playing_ = true;
}

// Follows maxParticles when it changes at run time; a negative value counts as 0. Shrinking drops
// the particles at the end of the array.
void ParticleSystem::Reserve() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    if (particles_.size() != capacity) {
        particles_.resize(capacity);
        count_ = std::min(count_, capacity);
    }
}

void ParticleSystem::Play() {
    // A single cycle that has run out starts over; a paused one carries on.
    if (!looping && time_ >= duration) {
        time_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
}
// Only births stop: Simulate goes on ageing and moving the particles already alive.
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { count_ = 0; }

// Unlike Play, this removes the living particles and rewinds the clock even in mid-cycle.
void ParticleSystem::Restart() {
    Clear();
    time_ = 0;
    emitCarry_ = 0;
    playing_ = true;
}

// Works whether or not the system is playing. Births beyond the capacity are dropped, not queued.
// The transform and cone spread are worked out once for the whole batch.
void ParticleSystem::Emit(int count) {
    Reserve();
    if (count <= 0 || count_ >= particles_.size()) return;
    const Transform& own = transform();
    const Mat4 frame = own.localToWorldMatrix();
    const Quat rotation = own.rotation();
    const float spread = shape == ParticleShape::Cone ? std::tan(coneAngle * kDeg2Rad) : 0.0f;
    for (int i = 0; i < count; ++i) Spawn(frame, rotation, spread);
}

// The random draws come in a fixed order from the seeded generator, so adding, removing or
// reordering one changes how every later particle looks.
void ParticleSystem::Spawn(const Mat4& frame, Quat rotation, float spread) {
    if (count_ >= particles_.size()) return;
    Particle& p = particles_[count_++];
    Vec3 localPosition{0, 0, 0};
    Vec3 localDirection{0, 0, 1};
    const Transform* surface = nullptr;
    switch (shape) {
        case ParticleShape::Point:
            // The small offset keeps normalize away from a zero vector if the random point is the
            // centre.
            localDirection = glm::normalize(random_.InsideUnitSphere() + Vec3{0, 0, 1e-4f});
            break;
        case ParticleShape::Sphere: {
            const Vec3 inside = random_.InsideUnitSphere();
            localPosition = inside * radius;
            localDirection = glm::length(inside) > 1e-4f ? glm::normalize(inside) : Vec3{0, 1, 0};
            break;
        }
        case ParticleShape::Cone: {
            const Vec2 disc = random_.InsideUnitCircle();
            localPosition = Vec3{disc.x, disc.y, 0} * radius;
            // The disc point sets both the place and the tilt: the centre goes straight ahead, the
            // rim leans by the full angle. At 45 degrees the spread is 1, so the rim point (1, 0)
            // heads along (1, 0, 1).
            localDirection = glm::normalize(Vec3{disc.x * spread, disc.y * spread, 1});
            break;
        }
        case ParticleShape::Mesh: {
            const MeshFilter* filter = shapeMesh.get();
            const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
            // Without a usable mesh the particle starts at the emitter's own origin and flies
            // along its forward axis. Otherwise the point is in the space of the filter's object,
            // so that transform is used below.
            if (mesh && mesh->RandomSurfacePoint(random_, localPosition, localDirection)) {
                surface = &filter->transform();
            }
            break;
        }
    }
    // The same products as Transform::TransformPoint and TransformDirection.
    p.position = surface ? surface->TransformPoint(localPosition) : Vec3(frame * Vec4(localPosition, 1.0f));
    const Vec3 direction = surface ? surface->TransformDirection(localDirection) : rotation * localDirection;
    p.velocity = direction * random_.Range(startSpeed.min, startSpeed.max);
    p.age = 0;
    // The lower bound keeps the lifetime above zero, because ColorOf and SizeOf divide by it.
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.min, startLifetime.max));
    p.size = random_.Range(startSize.min, startSize.max);
    p.color = Mix(startColorMin, startColorMax, random_.Value());
}

void ParticleSystem::Update() {
    // A hint only: a stale one fetches memory nobody reads, and a fetch never faults.
    const auto ahead = reinterpret_cast<std::uintptr_t>(aheadData_);
    const std::size_t bytes = std::min<std::size_t>(aheadCount_ * sizeof(Particle), 1024);
    // Steps by 64 bytes through at most 1024. The address is handled as an integer because the
    // array it came from may have been resized or freed since.
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(reinterpret_cast<const void*>(ahead + at));
    if (!order_) order_ = &world().Service<UpdateOrder>();
    order_->Updating(*this, world().time().frameCount());
    Simulate(world().time().deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // With no time passed nothing ages and nothing is born.
    if (seconds <= 0) return;
    Reserve();
    // Age and move; the dead are swapped out, so the live ones stay packed at the front.
    const Vec3 gravity{0, kGravity * gravityModifier * seconds, 0};
    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last living particle takes this place and i stays put, so the moved one is still
            // aged and moved in this step.
            p = particles_[--count_];
            continue;
        }
        // Velocity changes before position, so the new speed already counts for this step.
        // Particles born further down first move in the next one.
        p.velocity += gravity;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!playing_) return;

    const float cycle = std::max(duration, 1e-3f);
    const float from = time_;
    float to = time_ + seconds;
    auto burstsBetween = [&](float a, float b) {
        for (const ParticleBurst& burst : bursts) {
            // The start counts and the end does not, so a burst exactly on the border of two steps
            // fires once.
            if (burst.time >= a && burst.time < b && emissionEnabled_) Emit(burst.count);
        }
    };
    // A step across the end is split in two. With a looping cycle of 2 seconds, going from 1.9 by
    // 0.3 fires bursts in 1.9 to 2, then in 0 to 0.2.
    if (to >= cycle) {
        burstsBetween(from, cycle);
        if (looping) {
            to = std::fmod(to - cycle, cycle);
            burstsBetween(0, to);
        } else {
            to = cycle;
            playing_ = false;  // a single cycle is over: no more births
        }
    } else {
        burstsBetween(from, to);
    }
    time_ = to;

    if (emissionEnabled_ && rateOverTime > 0) {
        // The fraction of a birth is carried over, so the rate holds at any frame rate. At 25 per
        // second and steps of 0.1, the first gives 2.5: two births and 0.5 kept; the next gives 3.
        emitCarry_ += rateOverTime * seconds;
        const int births = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(births);
        Emit(births);
    } else {
        // Dropping the fraction lets emission begin from nothing when it is switched on again.
        emitCarry_ = 0;
    }
}

// Multiplies the birth colour by the gradient at the particle's share of life, 0 to 1. Keys must
// be in ascending time order. Before the first key its colour holds, and after the last key that
// one's. With keys at 0 and 0.5, a share of 0.25 mixes both equally.
Color ParticleSystem::ColorOf(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.color;
    const float t = p.age / p.lifetime;
    Color over = colorOverLifetime.front().color;
    for (std::size_t i = 1; i < colorOverLifetime.size(); ++i) {
        const GradientKey& a = colorOverLifetime[i - 1];
        const GradientKey& b = colorOverLifetime[i];
        if (t <= a.time) break;
        over = t >= b.time ? b.color : Mix(a.color, b.color, (t - a.time) / std::max(b.time - a.time, 1e-6f));
    }
    return {p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Without a curve the size stays as it was at birth.
    if (sizeOverLifetime.keys().empty()) return p.size;
    return p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::OnActivate() { RenderScene::Add(world().Service<RenderScene>().particleSystems, this); }
void ParticleSystem::OnDeactivate() {
    RenderScene::Remove(world().Service<RenderScene>().particleSystems, this);
    // order_ is null if the emitter never updated. Others may still hold this array's address in
    // aheadData_, which Update uses only for prefetching.
    if (order_) order_->Leaving(*this);
}

}  // namespace platform
