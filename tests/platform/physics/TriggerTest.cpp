#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <memory>

namespace wm {
namespace {

using test::PhysicsFixture;
using test::TriggerLog;
using testing::ElementsAre;
using testing::IsEmpty;

/// A trigger gate at the origin and a runner that a kinematic body carries through it.
class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        SceneObject& gate = box("Gate", {0, 0, 0}, {2, 2, 0.5f}, true);
        gate.addComponent<TriggerLog>(&log);
        runner = &box("Runner", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
        runner->setTag("Player");
        runner->addComponent<TriggerLog>(&log);
        body(*runner).setIsKinematic(true);
    }

    /// Moves the runner to z in `frames` equal steps, one per frame.
    void runTo(float z, int frames) {
        const Vec3 from = runner->transform().position();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            runner->transform().setPosition({from.x, from.y, from.z + (z - from.z) * t});
            step();
        }
    }

    Collider* gate() const { return engine.findObject("Gate")->getComponent<Collider>(); }

    std::vector<std::string> log;
    SceneObject* runner = nullptr;
};

TEST_F(TriggerTest, OneEnterPerEntryToBothObjects) {
    runTo(0, 30); // ends inside the gate and stays there
    step(20);
    EXPECT_THAT(log, ElementsAre("Gate>Runner", "Runner>Gate"));

    log.clear();
    runTo(3, 30);
    EXPECT_THAT(log, IsEmpty()) << "leaving reports nothing";
    runTo(0, 30);
    EXPECT_THAT(log, ElementsAre("Gate>Runner", "Runner>Gate")) << "re-entering reports again";
}

TEST_F(TriggerTest, ABodyOutOfTheSimulationEntersNothingAndNoQueryFindsItUntilItIsBack) {
    Rigidbody& carried = *runner->getComponent<Rigidbody>();
    carried.setSimulated(false);
    runTo(0, 30);
    step(5);
    EXPECT_THAT(log, IsEmpty()) << "it passed into the gate unseen";
    std::vector<Collider*> found;
    Physics::overlapSphere(engine.activeScene(), {0, 0, 0}, 0.1f, found, kAllLayers, true);
    EXPECT_THAT(found, ElementsAre(gate())) << "only the gate is there for queries";
    EXPECT_EQ(runner->transform().position(), Vec3(0, 0, 0)) << "it stays where it was put";

    carried.setSimulated(true);
    step();
    EXPECT_THAT(log, ElementsAre("Gate>Runner", "Runner>Gate")) << "back inside, it enters at once";
}

// A static trigger that moves (a rider on a wheel) stays among the broadphase's moving entries
// while the world itself skips it; whatever becomes of it on the way, it must still meet the
// runner waiting for it, in frames of one step and of several.
TEST_F(TriggerTest, AMovingGateMeetsTheWaitingRunnerWhateverBecomesOfItOnTheWay) {
    const struct {
        const char* story;
        std::function<void(SceneObject& gate)> halfway;
    } cases[] = {
        {"it only moves", [](SceneObject&) {}},
        {"it is rebuilt larger",
         [](SceneObject& g) {
             g.getComponent<BoxCollider>()->setSize({2, 2, 0.6f});
         }},
        {"it is switched off and on",
         [](SceneObject& g) {
             g.getComponent<BoxCollider>()->setEnabled(false);
             g.getComponent<BoxCollider>()->setEnabled(true);
         }},
        {"it is given a body that carries it", [this](SceneObject& g) { body(g).setIsKinematic(true); }},
    };
    // Out of the way of the fixture's own gate.
    runner->transform().setPosition({5, 0, -3});
    for (const float frameSeconds : {kStep, 2.5f * kStep}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.story << ", frames of " << frameSeconds << " s");
            SceneObject& gate = box("MovingGate", {5, 0, 3}, {2, 2, 0.5f}, true);
            gate.addComponent<TriggerLog>(&log);
            log.clear();
            // From z = 3 to the runner at z = -3 in 60 frames, changed half-way.
            for (int i = 1; i <= 60; ++i) {
                gate.transform().setPosition({5, 0, 3 - 0.1f * static_cast<float>(i)});
                if (i == 30) c.halfway(gate);
                engine.frame(frameSeconds);
            }
            engine.frame(frameSeconds);
            EXPECT_THAT(log, ElementsAre("MovingGate>Runner", "Runner>MovingGate"));
            engine.destroy(gate);
            step();
        }
    }
}

TEST_F(TriggerTest, EnterIsDeliveredAfterTheStepNotInsideIt) {
    struct Probe : Component {
        bool* seenInStep;
        explicit Probe(bool* flag) : seenInStep(flag) {}
        void onTriggerEnter(Collider&) override { *seenInStep = engine().clock().inFixedStep; }
    };
    bool inStep = false;
    runner->addComponent<Probe>(&inStep);
    runTo(0, 10);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(inStep) << "delivered within the fixed-step phase, after the step itself";
}

TEST_F(TriggerTest, StaticSolidAndTriggerNeverPair) {
    // A trigger resting on the static road reports nothing: neither moves.
    SceneObject& crystal = box("Crystal", {5, 0, 0}, {1, 1, 1}, true);
    crystal.addComponent<TriggerLog>(&log);
    box("Floor", {5, -0.25f, 0}, {4, 1, 4});
    step(10);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, SwitchedOffColliderNoLongerEnters) {
    runner->getComponent<BoxCollider>()->setEnabled(false);
    runTo(0, 30);
    EXPECT_THAT(log, IsEmpty());

    // Switched back on while inside: that is an entry.
    runner->getComponent<BoxCollider>()->setEnabled(true);
    step(2);
    EXPECT_THAT(log, ElementsAre("Gate>Runner", "Runner>Gate"));
}

TEST_F(TriggerTest, CallbackThatDeactivatesTheGateStopsLaterDeliveries) {
    struct Deactivate : Component {
        void onTriggerEnter(Collider&) override { object().setActive(false); }
    };
    // A second gate overlapping the first: both are entered in the same step.
    SceneObject& barrel = box("Barrel", {0, 0, 0.1f}, {2, 2, 0.5f}, true);
    barrel.addComponent<Deactivate>();
    barrel.addComponent<TriggerLog>(&log);
    runTo(0, 10);
    // The barrel switched itself off before its own log ran; the runner still hears of it,
    // since its enter was already taking place.
    EXPECT_THAT(log, testing::Contains("Gate>Runner"));
    EXPECT_THAT(log, testing::Not(testing::Contains("Barrel>Runner")));
    EXPECT_FALSE(barrel.activeSelf());
    log.clear();
    runTo(3, 10);
    runTo(0, 10);
    EXPECT_THAT(log, testing::Not(testing::Contains("Barrel>Runner")));
}

TEST_F(TriggerTest, TriggerSwitchedToSolidStopsReporting) {
    SceneObject& gate = *engine.findObject("Gate");
    gate.getComponent<BoxCollider>()->setIsTrigger(false);
    runTo(0, 30);
    EXPECT_THAT(log, IsEmpty());
}

struct Mover {
    const char* name;
    bool moverIsTrigger;
    bool dynamic;
    bool enters;
};

/// Who gets an enter when something crosses a 2 m box at the origin, by how it moves.
class TriggerPairTest : public PhysicsFixture, public testing::WithParamInterface<Mover> {};

TEST_P(TriggerPairTest, CrossingTheBox) {
    const Mover& m = GetParam();
    std::vector<std::string> log;
    box("Box", {0, 0, 0}, {2, 2, 2}, !m.moverIsTrigger).addComponent<TriggerLog>(&log);
    SceneObject& mover = box("Mover", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, m.moverIsTrigger);
    mover.addComponent<TriggerLog>(&log);
    if (m.dynamic) {
        Rigidbody& rb = body(mover);
        rb.setUseGravity(false);
        rb.setVelocity({0, 0, 5});
    }
    for (int i = 0; i < 60; ++i) {
        if (!m.dynamic) mover.transform().translate({0, 0, 0.1f});
        step();
    }
    if (m.enters) {
        EXPECT_THAT(log, testing::UnorderedElementsAre("Box>Mover", "Mover>Box"));
    } else {
        EXPECT_THAT(log, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPairTest,
                         testing::Values(Mover{"dynamic body into a trigger", false, true, true},
                                         Mover{"trigger body through a solid", true, true, true},
                                         Mover{"static solid moved into a trigger", false, false, false},
                                         Mover{"static trigger moved over a solid", true, false, false}),
                         [](const testing::TestParamInfo<Mover>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

/// A carried trigger (a ragdoll bone while animated, a foot probe) resting on a static floor.
/// The pair is left out while neither object listens, and found once one does.
class UnheardTriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        floor = &box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        bone = &box("Bone", {0, 0.1f, 0}, {0.4f, 0.4f, 0.4f}, true);
        body(*bone).setIsKinematic(true);
    }
    SceneObject* floor = nullptr;
    SceneObject* bone = nullptr;
    std::vector<std::string> log;
};

TEST_F(UnheardTriggerTest, AListenerAddedWhileInsideHearsTheEnter) {
    step(5);
    // Components that do not listen change nothing.
    struct Quiet : Component {
        void update() override {}
    };
    floor->addComponent<Quiet>();
    step(5);
    EXPECT_THAT(log, IsEmpty());

    floor->addComponent<TriggerLog>(&log);
    step();
    EXPECT_THAT(log, ElementsAre("Floor>Bone")) << "the overlap that began unheard is an enter now";
    step(10);
    EXPECT_THAT(log, ElementsAre("Floor>Bone")) << "and only once";
}

TEST_F(UnheardTriggerTest, AListenerOnTheTriggerSideHearsItToo) {
    bone->addComponent<TriggerLog>(&log);
    step(3);
    EXPECT_THAT(log, ElementsAre("Bone>Floor"));
}

/// A foot probe: a trigger carried by a kinematic body, resting on a static floor, whose enters
/// are only logged. Its listener stands for a component that writes debug lines.
class LoggedTriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        floor = &box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        feet = &box("Feet", {0, 0.1f, 0}, {0.4f, 0.4f, 0.4f}, true);
        body(*feet).setIsKinematic(true);
        feet->addComponent<TriggerLog>(&log);
        feet->getComponent<BoxCollider>()->setEntersOnlyLogged(true);
    }
    SceneObject* floor = nullptr;
    SceneObject* feet = nullptr;
    std::vector<std::string> log;
};

TEST_F(LoggedTriggerTest, EntersWhileDebugLinesAreHeardOrWhenTheOtherSideListens) {
    const struct {
        const char* story;
        bool heard;
        bool floorListens;
        std::vector<std::string> enters;
    } cases[] = {
        {"debug lines heard", true, false, {"Feet>Floor"}},
        {"no one hears", false, false, {}},
        {"no one hears debug lines, but the floor listens", false, true, {"Feet>Floor", "Floor>Feet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        log.clear();
        SceneObject& other = box("Floor", {0, -0.5f, 0}, {4, 1, 4});
        if (c.floorListens) other.addComponent<TriggerLog>(&log);
        engine.destroy(*floor);
        floor = &other;
        step();
        auto capture = c.heard ? std::make_unique<LogCapture>() : nullptr;
        step(10);
        EXPECT_EQ(log, c.enters);
    }
}

TEST_F(LoggedTriggerTest, HeardAgainItEntersWhatItStandsOnOnceMore) {
    {
        LogCapture capture;
        step(5);
        EXPECT_THAT(log, ElementsAre("Feet>Floor"));
    }
    step(5);
    EXPECT_THAT(log, ElementsAre("Feet>Floor")) << "unheard, nothing more happens";
    LogCapture capture;
    step();
    EXPECT_THAT(log, ElementsAre("Feet>Floor", "Feet>Floor")) << "the overlap was forgotten meanwhile";
    step(10);
    EXPECT_EQ(log.size(), 2u) << "and is entered only once";
}

TEST_F(LoggedTriggerTest, AnEverydayTriggerIsNotTouched) {
    feet->getComponent<BoxCollider>()->setEntersOnlyLogged(false);
    step(5);
    EXPECT_THAT(log, ElementsAre("Feet>Floor"));
}

/// A rider on a wheel that turns 6 degrees a step about its up axis, 1.1 m from the hub: a
/// static trigger that keeps moving about a small region, placed as it moves or, with the
/// parameter, promised to keep to its round about the wheel.
class WheelRiderTest : public PhysicsFixture, public testing::WithParamInterface<bool> {
protected:
    static constexpr float kRadius = 1.1f;
    static constexpr float kDegreesPerStep = 6;

    void SetUp() override {
        wheel = &engine.createObject("Wheel");
        wheel->transform().setPosition({10, 0, 0});
        rider = &engine.createObject("Rider", wheel);
        rider->transform().setLocalPosition({kRadius, 1, 0});
        auto& sphere = rider->addComponent<SphereCollider>();
        sphere.setRadius(0.5f);
        sphere.setIsTrigger(true);
        rider->addComponent<TriggerLog>(&log);
        if (GetParam()) sphere.setTravelRound(*wheel, glm::length(Vec3(kRadius, 1, 0)) + 0.01f);
    }

    void turn() {
        angle += kDegreesPerStep;
        wheel->transform().setRotation(glm::angleAxis(glm::radians(angle), Vec3(0, 1, 0)));
        step();
    }

    bool found(const Vec3& at, float radius) {
        return Physics::checkSphere(engine.activeScene(), at, radius, kAllLayers, true);
    }

    SceneObject* wheel = nullptr;
    SceneObject* rider = nullptr;
    float angle = 0;
    std::vector<std::string> log;
};

TEST_P(WheelRiderTest, QueriesFindItWhereverItIsOnItsRound) {
    const Vec3 start = rider->transform().position();
    for (int i = 0; i < 150; ++i) {
        turn();
        const Vec3 at = rider->transform().position();
        SCOPED_TRACE(testing::Message() << "at " << angle << " degrees");
        EXPECT_TRUE(found(at, 0.1f)) << "where it is";
        EXPECT_FALSE(found(2.0f * Vec3(10, 1, 0) - at, 0.1f)) << "across the hub";
        const float apart = glm::length(at - start);
        if (std::abs(apart - 0.6f) > 0.05f) {
            EXPECT_EQ(found(start, 0.1f), apart < 0.6f) << "where it began";
        }
        const auto hit = Physics::raycast(engine, at + Vec3(0, 3, 0), {0, -1, 0}, 5, kAllLayers, true);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 2.5f, 1e-3f) << "a ray from above meets its top";
    }
}

TEST_P(WheelRiderTest, ARunnerStandingOnItsRoundIsEnteredOncePerTurn) {
    SceneObject& runner = box("Runner", rider->transform().position(), {0.3f, 0.3f, 0.3f});
    body(runner).setIsKinematic(true);
    for (int i = 0; i < 170; ++i)
        turn();
    EXPECT_THAT(log, ElementsAre("Rider>Runner", "Rider>Runner", "Rider>Runner"));
}

TEST_P(WheelRiderTest, CarriedAwayWithItsWheelItIsFoundOnlyWhereItGoes) {
    const Vec3 start = rider->transform().position();
    for (int i = 1; i <= 20; ++i) {
        wheel->transform().setPosition({10.0f + 2.0f * static_cast<float>(i), 0, 0});
        step();
        SCOPED_TRACE(testing::Message() << "step " << i);
        EXPECT_TRUE(found(rider->transform().position(), 0.1f));
        EXPECT_FALSE(found(start, 0.1f));
    }
}

INSTANTIATE_TEST_SUITE_P(Riders, WheelRiderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "PromisedItsRound" : "PlacedAsItMoves";
                         });

/// A rider 1.35 m from the origin of the wheel above it, promised to keep within 1.5 m of it.
class TravelRoundTest : public PhysicsFixture {
protected:
    void SetUp() override {
        wheel = &engine.createObject("Wheel");
        rider = &engine.createObject("Rider", wheel);
        rider->transform().setLocalPosition({0.9f, 1, 0});
        sphere = &rider->addComponent<SphereCollider>();
        sphere->setRadius(0.5f);
        sphere->setIsTrigger(true);
    }

    bool found(const Vec3& at) {
        return Physics::checkSphere(engine.activeScene(), at, 0.1f, kAllLayers, true);
    }

    /// Moves the rider on by 3 m a step and checks it is found where it goes.
    void travelOn() {
        for (int i = 1; i <= 5; ++i) {
            rider->transform().translate({3, 0, 0});
            step();
            EXPECT_TRUE(found(rider->transform().position())) << "step " << i;
        }
    }

    SceneObject* wheel = nullptr;
    SceneObject* rider = nullptr;
    SphereCollider* sphere = nullptr;
};

TEST_F(TravelRoundTest, OneThatLeavesItsRoundIsToldOfAndPlacedAsItMovesFromThen) {
    sphere->setTravelRound(*wheel, 1.5f);
    step();
    EXPECT_TRUE(found({0.9f, 1, 0}));

    LogCapture capture;
    rider->transform().setLocalPosition({-0.9f, 1, 0.5f});
    step();
    EXPECT_TRUE(found({-0.9f, 1, 0.5f})) << "on its round it is met where it is";
    EXPECT_FALSE(found({0.9f, 1, 0}));
    EXPECT_FALSE(capture.hasErrors());

    rider->transform().setLocalPosition({1.6f, 1, 0});
    EXPECT_TRUE(found({1.6f, 1, 0})) << "just off it, the query that meets it places it";
    EXPECT_TRUE(capture.contains("Rider: it left its travel round"));
    travelOn();
    EXPECT_EQ(capture.count("travel round"), 1) << "told once";
}

TEST_F(TravelRoundTest, ARoundThatDoesNotHoldIsRefused) {
    SceneObject& elsewhere = engine.createObject("Elsewhere");
    const struct {
        const char* story;
        SceneObject* hub;
        float radius;
        const char* told;
    } cases[] = {
        {"its hub is not above it", &elsewhere, 5,
         "Rider: its travel hub Elsewhere is neither it nor above it"},
        {"it is off its round", wheel, 1, "Rider: it is off its travel round"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        LogCapture capture;
        sphere->setTravelRound(*c.hub, c.radius);
        EXPECT_TRUE(capture.contains(c.told));
        travelOn();
        sphere->clearTravelRound();
    }
}

} // namespace
} // namespace wm
