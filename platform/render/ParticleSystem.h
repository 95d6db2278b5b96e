#pragma once
// A particle emitter: particles born at a rate and in bursts from a point, a sphere, a cone or
// the surface of a mesh, each with a lifetime, start speed, size and colour drawn from ranges,
// falling with gravity and changing colour and size over their life. Stopping (or switching
// emission off) lets the live particles finish; Restart begins again from nothing.
// Particles move in world space and in game time. The emitter draws from its own random
// source, so drawing effects never changes the game's random sequence.
#include <cstdint>
#include <vector>

#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"
#include "platform/math/Curve.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/EffectRandom.h"

namespace platform {

class MeshFilter;

enum class ParticleShape { Point, Sphere, Cone, Mesh };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<EnumEntry, 4> entries{{{"Point", 0}, {"Sphere", 1}, {"Cone", 2}, {"Mesh", 3}}};
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("count", count);
    }
};

struct GradientKey {
    float time = 0;  // 0..1 of a particle's life
    Color color{1, 1, 1, 1};
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("color", color);
    }
};

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
    // What every frame reads, at the front of the object (the settings among it are public
    // below): the world fetches an updated component's first bytes ahead of time, so with
    // hundreds of emitters in a level the walk to the particles starts from memory at hand.
    //
    // Where the particles of the emitter updated a few after this one last frame lay: fetched
    // ahead while this one runs, as hundreds of emitters are updated with other work between.
    const Particle* aheadData_ = nullptr;
    std::size_t aheadCount_ = 0;
    class UpdateOrder* order_ = nullptr;

    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool emissionEnabled_ = true;

public:
    bool looping = true;
    float duration = 5;  // seconds of one cycle
    int maxParticles = 1000;
    float gravityModifier = 0;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    bool playOnAwake = true;
    Range startLifetime{1, 2};
    Range startSpeed{1, 3};
    Range startSize{0.2f, 0.4f};
    Color startColorMin{1, 1, 1, 1};
    Color startColorMax{1, 1, 1, 1};
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float coneAngle = 25;  // degrees from the object's forward axis
    Ref<MeshFilter> shapeMesh;  // where Mesh emission comes from (its object's transform places it)
    std::vector<GradientKey> colorOverLifetime;  // multiplies the start colour; empty: unchanged
    Curve sizeOverLifetime;                      // multiplies the start size; no keys: unchanged
    AssetRef<Material> material;                 // empty: a soft disc
    bool additive = false;                       // for the soft disc

    void Reflect(FieldVisitor& v) override;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // From the beginning: no particles, cycle time 0, bursts again, playing.
    void Restart();
    // Emits `count` particles now (also while stopped).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool emissionEnabled() const { return emissionEnabled_; }
    void emissionEnabled(bool value) { emissionEnabled_ = value; }
    bool isEmitting() const { return playing_ && emissionEnabled_; }
    int particleCount() const { return static_cast<int>(count_); }
    const Particle& particle(int index) const { return particles_[static_cast<std::size_t>(index)]; }
    float time() const { return time_; }

    // A live particle's current colour and size, with the over-life changes applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    const Material* sharedMaterial() const { return material_.get(); }

    // Advances the particles by `seconds` of game time (Update does this every frame).
    void Simulate(float seconds);

protected:
    void Create() override;
    void Update() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // One particle, placed by `frame` (the emitter's world matrix and rotation, worked out once
    // per batch, as is a cone's `spread`) unless it comes from a mesh's surface.
    void Spawn(const Mat4& frame, Quat rotation, float spread);
    void Reserve();
    friend class UpdateOrder;

    EffectRandom random_;
    std::shared_ptr<const Material> material_;
};

}  // namespace platform
