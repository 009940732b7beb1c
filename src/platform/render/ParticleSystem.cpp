/*
 * Steps a pool of billboard particles through time and feeds it from a steady rate and from timed
 * bursts. Each step ages, moves and removes the live particles first and emits second, so a
 * particle born in one step first moves in the next. Two flags steer the flow: one says that
 * emission goes on, the other that the system is still busy, and the second can outlast the first
 * while particles remain. The cycle time and the fraction of a particle still owed carry over
 * between steps and start again from zero with each new play.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wm {
namespace {

constexpr float kGravity = 9.8f;

/// A unit direction within `halfAngleDegrees` of forward (+z), uniform over the cap.
Vec3 coneDirection(Random& random, float halfAngleDegrees) {
    // Equal bands of height on a sphere have equal area, so a uniform draw of z between the cone's
    // cosine and 1 spreads directions evenly; drawing the angle itself would crowd them around the
    // axis. At 180 degrees z runs from -1 to 1, the whole sphere; at 0 it is fixed at 1, straight
    // ahead.
    const float cosMax = std::cos(std::clamp(halfAngleDegrees, 0.0f, 180.0f) * kDeg2Rad);
    const float z = random.range(cosMax, 1.0f);
    const float phi = random.range(0.0f, 2 * kPi);
    // Rounding may push z * z just past 1; the max keeps the square root from returning NaN.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

/// A point uniformly inside a ball of `radius`.
Vec3 insideBall(Random& random, float radius) {
    if (radius <= 0) return Vec3(0);
    const Vec3 dir = coneDirection(random, 180);
    // Volume grows with the cube of the distance, hence the cube root: a draw of 0.5 lands at
    // about 0.79 of the radius, which encloses half the volume.
    return dir * (radius * std::cbrt(random.value()));
}

/// Linear blend of keys spread evenly over 0…1.
template <class T, class Mix> T sampleKeys(const std::vector<T>& keys, float t, Mix mix) {
    // A single key must leave here, because size() - 2 below would wrap around. Callers rule out
    // an empty list themselves.
    if (keys.size() == 1) return keys.front();
    const float x = clamp01(t) * static_cast<float>(keys.size() - 1);
    // The cap keeps i + 1 inside the list at the very end. With three keys, t = 0.75 gives x = 1.5
    // and blends keys 1 and 2 half and half; t = 1 gives x = 2, which stays at i = 1 with a full
    // blend to key 2.
    const auto i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
    return mix(keys[i], keys[i + 1], x - static_cast<float>(i));
}

} // namespace

bool FieldCodec<ParticleSystem::Burst>::read(const nlohmann::json& j, ParticleSystem::Burst& out,
                                             FieldContext&, std::string& error) {
    double time = 0;
    long double count = 0;
    std::string why;
    // Each contains test has to come before its lookup, since indexing a const json object by a
    // missing key is undefined. Nothing is written to out until both values have passed.
    if (!j.is_object() || !j.contains("time") || !detail::readFinite(j["time"], time, why) ||
        !j.contains("count") ||
        !detail::readWhole(j["count"], 0, ParticleSystem::kParticleLimit, count, why)) {
        error = fmt::format("expected {{\"time\": seconds, \"count\": whole number 0 to {}}}",
                            ParticleSystem::kParticleLimit);
        return false;
    }
    out.time = static_cast<float>(time);
    out.count = static_cast<int>(count);
    return true;
}

void ParticleSystem::onEnable() {
    if (playOnAwake) restart(false);
}

void ParticleSystem::onDisable() {
    particles_.clear();
    playing_ = emitting_ = false;
}

// A playing system without particles still has to step, because its next emission comes from
// simulate.
void ParticleSystem::update() {
    if (!playing_ && particles_.empty()) return;
    simulate(engine().clock().deltaTime);
}

void ParticleSystem::play(bool withChildren) {
    playSelf();
    if (withChildren) {
        for (ParticleSystem* child : childSystems())
            child->playSelf();
    }
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    stopSelf(behavior);
    if (withChildren) {
        for (ParticleSystem* child : childSystems())
            child->stopSelf(behavior);
    }
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (withChildren) {
        for (ParticleSystem* child : childSystems())
            child->particles_.clear();
    }
}

// The stop has to come first: playSelf returns at once for a system that is still emitting.
void ParticleSystem::restart(bool withChildren) {
    stop(withChildren, StopBehavior::StopEmittingAndClear);
    play(withChildren);
}

Mat4 ParticleSystem::simulationToWorld() const {
    return worldSpace ? Mat4(1.0f) : transform().localToWorldMatrix();
}

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> out;
    for (const Transform* child : transform().children())
        child->object().getComponentsInChildren(out, true);
    return out;
}

void ParticleSystem::reserveParticles() {
    // A negative limit cast to size_t would ask for an enormous block, so it is clamped to 0
    // first.
    particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, kParticleLimit)));
}

void ParticleSystem::playSelf() {
    if (playing_ && emitting_) return;
    // Seeding comes before the bursts below, which already draw from the generator.
    random_ = autoRandomSeed ? random::fresh() : Random(randomSeed);
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    reserveParticles();
    // Bursts at time 0 come out with the play call itself.
    for (const Burst& b : bursts) {
        // emitDue takes only bursts later than the start of its span, so one at time 0 would be
        // missed there.
        if (b.time <= 0) emit(b.count);
    }
}

void ParticleSystem::stopSelf(StopBehavior behavior) {
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    // With live particles left the system stays playing until they die.
    playing_ = !particles_.empty();
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    age(seconds);
    if (emitting_) {
        float from = time_;
        float to = time_ + seconds;
        // The floor keeps the loop below finite when duration is zero or negative. With duration
        // 1, time 0.75 and a step of 1.5, the pieces are 0.75 to 1, 0 to 1 and 0 to 0.25, and time
        // ends at 0.25.
        const float cycle = std::max(duration, 1e-3f);
        // A long step may cross several cycles of a looping system; emit each piece.
        while (emitting_ && to > cycle) {
            emitDue(from, cycle);
            to -= cycle;
            from = 0;
            if (!looping) {
                emitting_ = false;
            } else {
                for (const Burst& b : bursts) {
                    if (b.time <= 0) emit(b.count);
                }
            }
        }
        if (emitting_) {
            emitDue(from, to);
            time_ = to;
        } else {
            time_ = cycle;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float seconds) {
    const Vec3 gravity = kUp * (-kGravity * gravityModifier);
    // In object space gravity is turned by the inverse rotation, so particles still fall towards
    // the world's down when the emitter is tilted.
    const Vec3 localGravity = worldSpace ? gravity : Vec3(glm::inverse(transform().rotation()) * gravity);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position uses it: from rest, a 0.1 s step at normal gravity
        // gives -0.98 m/s and moves the particle 0.098 m down in that same step.
        p.velocity += localGravity * seconds;
        p.position += p.velocity * seconds;
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        // Colour and size are worked out afresh from the start values; multiplying the previous
        // step's result would compound the fade.
        p.color = colorAt(life);
        p.color = {p.color.r * p.startColor.r, p.color.g * p.startColor.g, p.color.b * p.startColor.b,
                   p.color.a * p.startColor.a};
        p.size = p.startSize * sizeAt(life);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emitDue(float from, float to) {
    // The fraction is kept for later steps: at 10 per second and 0.016 s a step adds 0.16, so the
    // seventh step reaches 1.12, emits one particle and keeps 0.12.
    rateCarry_ += static_cast<double>(std::max(rateOverTime, 0.0f)) * (to - from);
    const int count = static_cast<int>(rateCarry_);
    rateCarry_ -= count;
    emit(count);
    for (const Burst& b : bursts) {
        // The span excludes its start and includes its end, so a burst on the border of two steps
        // fires in the first one only.
        if (b.time > from && b.time <= to) emit(b.count);
    }
}

void ParticleSystem::emit(int count) {
    const int cap = std::min(maxParticles, kParticleLimit);
    // Particles over the cap are dropped, not postponed; emitDue has already taken them off the
    // carry.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
        particles_.push_back(spawn());
    }
}

Particle ParticleSystem::spawn() {
    Particle p;
    // The order of the random draws is part of what a fixed seed reproduces; moving one changes
    // the effect for every stored seed.
    const Vec3 offset = insideBall(random_, shapeRadius);
    const Vec3 dir = coneDirection(random_, coneAngle);
    p.lifetime = std::max(startLifetime.draw(random_), 0.0f);
    const float speed = startSpeed.draw(random_);
    p.startSize = p.size = startSize.draw(random_);
    p.startColor = startColor;
    p.color = startColor;
    if (!colorOverLifetime.empty()) {
        const Color c = colorAt(0);
        p.color = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, c.a * startColor.a};
    }
    if (!sizeOverLifetime.empty()) p.size = p.startSize * sizeAt(0);
    // In world space the emitter's pose is applied once, at birth, so later movement leaves the
    // particle behind. Otherwise the values stay relative to the object and simulationToWorld
    // supplies the pose.
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.position() + t.rotation() * offset;
        p.velocity = t.rotation() * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    return p;
}

Color ParticleSystem::colorAt(float t) const {
    if (colorOverLifetime.empty()) return Color{};
    return sampleKeys(colorOverLifetime, t, [](const Color& a, const Color& b, float u) {
        return Color{lerp(a.r, b.r, u), lerp(a.g, b.g, u), lerp(a.b, b.b, u), lerp(a.a, b.a, u)};
    });
}

float ParticleSystem::sizeAt(float t) const {
    if (sizeOverLifetime.empty()) return 1;
    return sampleKeys(sizeOverLifetime, t, [](float a, float b, float u) { return lerp(a, b, u); });
}

} // namespace wm
