#pragma once
/// ParticleSystem: a simple billboard emitter with play, stop and child systems.

#include "platform/random/Random.h"
#include "platform/render/FloatRange.h"
#include "platform/render/Particle.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

#include <vector>

namespace wm {

/// Emits particles at a rate and in bursts from a sphere around its object, into a cone about
/// its forward axis, and moves them under gravity; each particle's colour and size follow
/// the over-life curves. Steps in update with scaled time.
///
/// Play and stop reach the child systems too (ParticleSystems on descendant objects) unless
/// told otherwise. Switching the object off clears the particles; switching it on again
/// restarts a system that plays on awake, so deactivating and activating replays an effect.
///
/// Draws are reproducible: each play seeds the system's generator, from `randomSeed` or
/// (with `autoRandomSeed`) from the run's random service.
class ParticleSystem : public Component {
public:
    /// `count` particles at `time` seconds into each cycle.
    struct Burst {
        float time = 0;
        int count = 1;
    };
    enum class StopBehavior {
        /// No new particles; the live ones finish their lives.
        StopEmitting,
        /// No new particles and the live ones are gone at once.
        StopEmittingAndClear,
    };

    // Main settings.
    /// Seconds of one cycle.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    /// Live particles are capped here; emission beyond it is dropped. Held to kParticleLimit
    /// whatever the content says (the content checks report a larger value).
    int maxParticles = 1000;
    static constexpr int kParticleLimit = 10000;
    /// Particles live in the world (trails behind a moving emitter) instead of moving with it.
    bool worldSpace = false;
    FloatRange startLifetime{5};
    /// Metres per second along the emission direction.
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor;
    /// Multiples of 9.8 m/s² downward.
    float gravityModifier = 0;

    // Emission and shape.
    /// Particles per second while emitting.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    /// Particles start within this distance of the object.
    float shapeRadius = 0;
    /// Half-angle in degrees of the cone of directions about forward; 180 emits all round.
    float coneAngle = 25;

    // Over life: keys spread evenly from birth to death, linearly blended; empty: constant.
    std::vector<Color> colorOverLifetime;
    std::vector<float> sizeOverLifetime;

    std::uint32_t randomSeed = 0;
    bool autoRandomSeed = true;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Starts emitting from the beginning of a cycle, if not playing already.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every live particle; playing goes on.
    void clear(bool withChildren = true);
    /// Clears and plays from the beginning.
    void restart(bool withChildren = true);

    /// From play until stop, or until a one-shot system's cycle is over and its last particle died.
    bool isPlaying() const { return playing_; }
    /// Playing and still inside the cycle (new particles may come).
    bool isEmitting() const { return emitting_; }
    /// Playing or with live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// The live particles, for the renderer, in emission order.
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    /// Maps particle positions to the world (identity in world space).
    Mat4 simulationToWorld() const;

    /// Room for maxParticles, so that playing allocates nothing (content sets it on load).
    void reserveParticles();

    /// The ParticleSystems below this one's object (not itself), in hierarchy order.
    std::vector<ParticleSystem*> childSystems() const;

    /// Advances this system alone by `seconds`: ages and moves the particles, then emits.
    void simulate(float seconds);

private:
    void playSelf();
    void stopSelf(StopBehavior behavior);
    void age(float seconds);
    void emitDue(float from, float to);
    void emit(int count);
    Particle spawn();
    Color colorAt(float t) const;
    float sizeAt(float t) const;

    std::vector<Particle> particles_;
    Random random_;
    float time_ = 0;
    double rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

template <> struct FieldCodec<ParticleSystem::Burst> {
    static bool read(const nlohmann::json& j, ParticleSystem::Burst& out, FieldContext&, std::string& error);
};

} // namespace wm
