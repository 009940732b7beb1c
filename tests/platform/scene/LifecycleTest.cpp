/*
 * Records the hooks a component receives and compares their order with what the engine promises,
 * from awake to onDestroy. Recorder components write tagged entries into a CallLog, and the tests
 * move time on by calling Engine::frame. Creation, activation and enabling act at once unless a
 * batch is open, whereas start waits for a frame and destruction for the end of one. That is why
 * many checks come in pairs, one before the frame and one after it.
 */
#include "support/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wm {
namespace {

using test::CallLog;
using test::Recorder;
using testing::ElementsAre;

// Longer than one fixed step of 0.02 s and shorter than two, so a first frame runs fixedUpdate
// exactly once.
constexpr float kFrame = 1.0f / 30.0f;

TEST(Lifecycle, HooksRunInOrderOverAFirstFrameAndDestruction) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& obj = engine.createObject("A");
    obj.addComponent<Recorder>(&log, "a");
    EXPECT_THAT(log, ElementsAre("a.awake", "a.onEnable")); // at once, no batch open

    engine.frame(kFrame); // 1/30 s gives one fixed step of 0.02 s
    EXPECT_THAT(log,
                ElementsAre("a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));

    log.clear();
    engine.destroy(obj);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.frame(kFrame);
    EXPECT_EQ(log.back(), "a.onDestroy");
    EXPECT_THAT(test::lifecycleOnly(log), ElementsAre("a.onDisable", "a.onDestroy"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

// A component added to an inactive object stays silent, even through a whole frame; awake is only
// put off until the object is switched on.
TEST(Lifecycle, InactiveObjectAwakensOnFirstActivation) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& obj = engine.createObject("A");
    obj.setActive(false);
    obj.addComponent<Recorder>(&log, "a");
    engine.frame(kFrame);
    EXPECT_TRUE(log.empty());

    obj.setActive(true);
    EXPECT_THAT(log, ElementsAre("a.awake", "a.onEnable"));
    // Off and on again before any frame: onDisable and onEnable are repeated, awake is not, and
    // the start still owed comes once, in the frame.
    obj.setActive(false);
    obj.setActive(true);
    engine.frame(kFrame);
    EXPECT_THAT(test::lifecycleOnly(log),
                ElementsAre("a.awake", "a.onEnable", "a.onDisable", "a.onEnable", "a.start"));
}

TEST(Lifecycle, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    Recorder& r = engine.createObject("A").addComponent<Recorder>(&log, "a");
    // The component was awake and enabled as soon as it was added, so this records onDisable. The
    // frame that follows adds nothing, not even start.
    r.setEnabled(false);
    engine.frame(kFrame);
    EXPECT_THAT(log, ElementsAre("a.awake", "a.onEnable", "a.onDisable"));

    log.clear();
    r.setEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(log.front(), "a.onEnable");
    // The start missed while disabled is made up for before any per-frame hook runs.
    EXPECT_EQ(log[1], "a.start");
}

TEST(Lifecycle, ParentDeactivationReachesChildren) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& parent = engine.createObject("P");
    SceneObject& child = engine.createObject("C", &parent);
    child.addComponent<Recorder>(&log, "c");
    parent.setActive(false);
    // The child's own flag does not change; only the state worked out through its parents does,
    // and the hooks follow that one.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log.back(), "c.onDisable");
    parent.setActive(true);
    EXPECT_EQ(log.back(), "c.onEnable");
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    Recorder& spawner = engine.createObject("S").addComponent<Recorder>(&log, "s");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder& self) {
        // Without this guard the second frame would spawn another object with the tag n, and its
        // entries would mix with those of the first.
        if (spawned) return;
        spawned = true;
        self.engine().createObject("N").addComponent<Recorder>(&log, "n");
    };
    engine.frame(kFrame);
    EXPECT_THAT(test::only(log, "n"), ElementsAre("awake", "onEnable")) << "no update before start";
    engine.frame(kFrame);
    const CallLog n = test::only(log, "n");
    // Stops the test here if entries are missing, as n[2] below would otherwise read past the end.
    // Entries 0 and 1 are awake and onEnable from the frame before.
    ASSERT_GE(n.size(), 4u);
    EXPECT_EQ(n[2], "start");
    EXPECT_EQ(n.back(), "lateUpdate");
}

TEST(Lifecycle, DestroyedDuringUpdateStopsGettingCallbacksAndIsFreedAtFrameEnd) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& victim = engine.createObject("V");
    victim.addComponent<Recorder>(&log, "v");
    Recorder& killer = engine.createObject("K").addComponent<Recorder>(&log, "k");
    Ref<SceneObject> victimRef(victim);
    killer.onUpdate = [&](Recorder& self) {
        // Goes through the handle rather than the captured reference, so an update after the
        // victim's death would find nothing to destroy.
        if (SceneObject* v = victimRef.get()) self.engine().destroy(*v);
    };
    engine.frame(kFrame);
    // Created before the killer, the victim updated before it died; it gets no lateUpdate.
    EXPECT_THAT(test::only(log, "v"),
                ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update", "onDisable", "onDestroy"));
    EXPECT_FALSE(victimRef.alive());
}

TEST(Lifecycle, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& parent = engine.createObject("P");
    SceneObject& child = engine.createObject("C", &parent);
    child.addComponent<Recorder>(&log, "c");
    parent.addComponent<Recorder>(&log, "p");
    // The child is queued first and then the parent it still hangs under, so the end of the frame
    // meets the child both on its own and as part of the parent's tree.
    engine.destroy(child);
    engine.destroy(parent);
    engine.frame(kFrame);
    EXPECT_EQ(test::only(log, "c").back(), "onDestroy");
    EXPECT_EQ(test::only(log, "p").back(), "onDestroy");
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, ComponentCanBeDestroyedAlone) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    SceneObject& obj = engine.createObject("A");
    Recorder& r = obj.addComponent<Recorder>(&log, "a");
    Ref<Component> ref(r);
    // Only the component goes: its handle dies at the end of the frame, while the object stays,
    // with an empty component list.
    engine.destroy(r);
    engine.frame(kFrame);
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(obj.components().empty());
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(Lifecycle, BatchAwakensAfterEverythingIsAttached) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    // An open batch holds back awake and onEnable, so hooks can rely on objects that are created
    // later in the same batch.
    engine.beginBatch();
    SceneObject& a = engine.createObject("A");
    a.addComponent<Recorder>(&log, "a");
    engine.createObject("B", &a).addComponent<Recorder>(&log, "b");
    EXPECT_TRUE(log.empty());
    engine.endBatch();
    // Each component gets awake and onEnable together before the next one's turn; it is not all
    // awakes first and then all enables.
    EXPECT_THAT(log, ElementsAre("a.awake", "a.onEnable", "b.awake", "b.onEnable"));
}

TEST(Lifecycle, FrameStepsRunInTheDocumentedOrder) {
    Engine engine;
    std::vector<FramePhase> steps;
    engine.setPhaseObserver([&](FramePhase s) { steps.push_back(s); });
    engine.frame(kFrame);
    // Timers and tweens run between update and lateUpdate, so lateUpdate sees what they moved.
    // Destroy is last, so an object destroyed during the frame still exists in the phases before
    // it.
    EXPECT_THAT(steps, ElementsAre(FramePhase::Input, FramePhase::SceneSwap, FramePhase::Start,
                                   FramePhase::FixedSteps, FramePhase::Update, FramePhase::Timers,
                                   FramePhase::Tweens, FramePhase::LateUpdate, FramePhase::EndOfFrame,
                                   FramePhase::Intervals, FramePhase::Destroy));
}

} // namespace
} // namespace wm
