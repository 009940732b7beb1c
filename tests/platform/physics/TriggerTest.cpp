#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

#include <functional>
#include <gmock/gmock.h>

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

} // namespace
} // namespace wm
