/*
 * Steps particle systems through a real engine at a fixed frame time and checks how many particles
 * live, when emission and playing end, and how particles move. The fixture builds a parent that
 * streams and a child that bursts, both started by hand unless a test turns on playOnAwake. The
 * expected numbers follow from frame count, emission rate, duration and lifetime, so changing a
 * fixture value means working out the frame counts again. Randomness is seeded before the systems
 * are made and released afterwards.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/random/Random.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

// At the parent's 30 particles per second this comes to one new particle per frame.
constexpr float kFrame = 1.0f / 30.0f;

/// An effect with a child burst, like a pick-up sparkle: the parent streams, the child pops.
class ParticleTest : public testing::Test {
protected:
    ParticleTest() {
        random::seed(7);
        // Kept off while the fields are set, so that both systems wake with their final values and
        // playOnAwake already false.
        effect.setActive(false);
        parent = &effect.addComponent<ParticleSystem>();
        parent->playOnAwake = false;
        parent->duration = 1;
        parent->looping = false;
        parent->rateOverTime = 30;
        parent->startLifetime = FloatRange(0.5f);
        child = &engine.createObject("Burst", &effect).addComponent<ParticleSystem>();
        child->playOnAwake = false;
        child->rateOverTime = 0;
        // Each entry is a time and a count: 12 particles at the start of the cycle.
        child->bursts = {{0, 12}};
        child->looping = false;
        child->duration = 0.5f;
        child->startLifetime = FloatRange(0.3f);
        effect.setActive(true);
    }
    // The seed is global state; without this it would carry over into later tests in the same
    // process.
    ~ParticleTest() override { random::unseed(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }

    Engine engine;
    // Declared after engine, because members are initialised in order and this one is created by
    // it.
    SceneObject& effect = engine.createObject("GetPS");
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(ParticleTest, PlayReachesChildrenAndAOneShotEndsByItself) {
    EXPECT_FALSE(parent->isPlaying());
    parent->play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 12u) << "a burst at time 0 comes with play";

    frames(15); // half a second at 30 per second
    EXPECT_NEAR(static_cast<float>(parent->particleCount()), 15, 1);
    // Frame 16 is at 0.53 s, past the child's 0.5 s cycle; its burst, living 0.3 s, was gone
    // before that.
    frames(1);
    EXPECT_FALSE(child->isPlaying()) << "its cycle is over and its particles died";

    // Now 31 frames, 1.03 s: the 1 s duration is over, but particles born near its end live until
    // about 1.5 s.
    frames(15);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(parent->isPlaying()) << "the last particles still live";
    // 47 frames make 1.57 s, later than the last particle can live.
    frames(16);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0u);
}

TEST_F(ParticleTest, StopLetsParticlesFinishOrClearsThem) {
    parent->play();
    frames(10);
    const std::size_t live = parent->particleCount();
    ASSERT_GT(live, 0u);
    parent->stop();
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_FALSE(child->isEmitting());
    frames(1);
    EXPECT_LE(parent->particleCount(), live) << "no new particles after stop";
    EXPECT_TRUE(parent->isPlaying());
    // With the frame before, 21 frames or 0.7 s since the stop, longer than the 0.5 s lifetime.
    frames(20);
    EXPECT_FALSE(parent->isPlaying());

    parent->play();
    frames(5);
    parent->stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0u);
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleTest, StoppingTheParentAloneLeavesChildrenRunning) {
    parent->play();
    parent->stop(false);
    EXPECT_TRUE(child->isEmitting());
    ASSERT_EQ(parent->childSystems().size(), 1u);
    EXPECT_EQ(parent->childSystems()[0], child);
}

TEST_F(ParticleTest, RestartBeginsANewCycleFromNothing) {
    parent->play();
    // After 0.67 s the child's first burst is dead, so the 12 particles counted below come from
    // the restarted cycle.
    frames(20);
    parent->restart();
    EXPECT_FLOAT_EQ(parent->time(), 0);
    EXPECT_EQ(parent->particleCount(), 0u);
    EXPECT_EQ(child->particleCount(), 12u);
    frames(3);
    EXPECT_NEAR(parent->time(), 3 * kFrame, 1e-5f);
}

TEST_F(ParticleTest, ReactivatingTheObjectReplaysAPlayOnAwakeEffect) {
    parent->playOnAwake = true;
    child->playOnAwake = true;
    effect.setActive(false);
    EXPECT_FALSE(parent->isPlaying());
    effect.setActive(true);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_EQ(child->particleCount(), 12u);
    frames(30);
    effect.setActive(false);
    // Switching the object off drops the live particles at once, unlike a plain stop, which lets
    // them finish.
    EXPECT_EQ(parent->particleCount(), 0u);
    effect.setActive(true);
    EXPECT_EQ(child->particleCount(), 12u) << "the burst again";
}

TEST_F(ParticleTest, LoopingRepeatsBurstsAndRespectsTheCap) {
    child->looping = true;
    child->maxParticles = 20;
    // Outlasts the one second played here, so no particle dies and makes room: 12 from the first
    // burst, then only 8 more fit.
    child->startLifetime = FloatRange(10);
    child->play();
    frames(30); // two cycles of 0.5 s: two more bursts of 12, capped at 20
    EXPECT_EQ(child->particleCount(), 20u);
    EXPECT_TRUE(child->isEmitting());
}

TEST_F(ParticleTest, ParticlesMoveAtTheirSpeedInsideTheCone) {
    parent->startSpeed = FloatRange(2, 4);
    parent->coneAngle = 20;
    parent->startSize = FloatRange(0.1f, 0.3f);
    parent->startColor = {1, 0.5f, 0, 1};
    // Multiplied with the start colour: green stays 0.5 * 1, while alpha runs from 1 to 0 with
    // age.
    parent->colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    // The turn must not show in the particles themselves, which are simulated in the object's
    // local space; only simulationToWorld carries it.
    effect.transform().setEulerAngles({0, 90, 0});
    parent->play();
    frames(6);
    for (const Particle& p : parent->particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        // The z of a unit vector is the cosine of its angle to forward, so 20 degrees allows
        // nothing below about 0.94.
        EXPECT_GE(glm::normalize(p.velocity).z, std::cos(20 * kDeg2Rad) - 1e-4f) << "local forward";
        // Holds only while particles start at the local origin and keep a constant velocity, so
        // without gravity or a shape radius.
        EXPECT_NEAR(glm::length(p.position), speed * p.age, 1e-3f);
        EXPECT_GE(p.size, 0.1f - 1e-5f);
        EXPECT_LE(p.size, 0.3f + 1e-5f);
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
        EXPECT_NEAR(p.color.a, 1 - p.age / p.lifetime, 1e-4f) << "fades over its life";
    }
    const Vec3 world = Vec3(parent->simulationToWorld() * Vec4(0, 0, 1, 1));
    EXPECT_NEAR(world.x, 1, 1e-5f) << "the object turned right";
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterAndFall) {
    parent->worldSpace = true;
    parent->startSpeed = FloatRange(0);
    parent->gravityModifier = 1;
    // Longer than the 30 frames played, so the first particle is still alive and at the front when
    // it is compared.
    parent->startLifetime = FloatRange(5);
    effect.transform().setPosition({0, 10, 0});
    parent->play();
    frames(1);
    ASSERT_FALSE(parent->particles().empty());
    // A copy, since the system's own particle goes on changing while the next frames run.
    const Particle first = parent->particles().front();
    effect.transform().setPosition({100, 10, 0});
    frames(29);
    const Particle& later = parent->particles().front();
    EXPECT_NEAR(later.position.x, first.position.x, 1e-4f) << "left where it was emitted";
    // The copy was taken after frame 1, leaving 29 frames of gravity: 9.8 * 29 / 30, about 9.47
    // down.
    EXPECT_NEAR(later.velocity.y, first.velocity.y - 9.8f * 29 * kFrame, 1e-3f);
    EXPECT_LT(later.position.y, first.position.y);
    EXPECT_NEAR(parent->particles().back().position.x, 100, 1e-4f) << "new ones start at the emitter";
    // World-space particles already hold world positions, so the matrix must not move them again.
    EXPECT_EQ(parent->simulationToWorld(), Mat4(1.0f));
}

TEST(ParticleSystem, SameSeedSameParticles) {
    auto run = [](std::uint64_t seed) {
        // Comes before the engine and the component are made, so that every random draw of the run
        // depends on the seed.
        random::seed(seed);
        Engine engine;
        auto& ps = engine.createObject("FX").addComponent<ParticleSystem>();
        ps.startSpeed = FloatRange(1, 5);
        ps.shapeRadius = 0.5f;
        ps.rateOverTime = 40;
        for (int i = 0; i < 20; ++i)
            engine.frame(kFrame);
        std::vector<Vec3> positions;
        for (const Particle& p : ps.particles())
            positions.push_back(p.position);
        random::unseed();
        return positions;
    };
    const auto a = run(11);
    // Two empty lists would be equal as well, and the comparison below would prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, run(11));
    EXPECT_NE(a, run(12));
}

} // namespace
} // namespace wm
