/*
 * Plays small controllers built in code through an engine frame by frame and checks which state
 * the animator ends in, its time, the events it fired and the poses it wrote. Typically a test
 * adds parameters, states and transitions, resolves the controller, hands it to the animator, then
 * alternates parameter changes with frames. Fixture tests get a fresh engine from gtest, while
 * table-driven tests create an `AnimRig` per row so that no state or frame count carries over.
 * Expected values depend on the exact number and length of frames. Steps of 0.125 and 0.25 are
 * exact in binary, so their sums land precisely on clip ends.
 */
#include "AnimTestSupport.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <optional>

namespace wm::testing_anim {
namespace {

using T = AnimatorParameterType;

// ---- Triggers and conditions ------------------------------------------------------------------

/// Idle (looping) ⇄ Attack (0.5 s): in on the "Attack" trigger, out when the clip has played.
std::shared_ptr<const AnimatorController> attackController() {
    // "Idle" is added first because the tests count on it being the state the animator starts in.
    // The way back has only an exit time and no condition, so "Attack" ends by itself after 0.5 s.
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Attack", T::Trigger);
    c->addState("Idle", makeClip("idle", 1, true));
    c->addState("Attack", makeClip("attack", 0.5f, false));
    c->addTransition("Idle", "Attack").whenTrigger("Attack");
    c->addTransition("Attack", "Idle").atExitTime(1);
    return resolved(c);
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionItFires) {
    // The frame that takes the transition also plays in the new state, so "Attack" stands at 0.125
    // s after it. Three more frames reach 0.5 s and return to "Idle", and the fourth plays there.
    animator.setController(attackController());
    frames(1, 0.125f);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.setTrigger("Attack");
    EXPECT_TRUE(animator.getBool("Attack"));
    frames(1, 0.125f);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FALSE(animator.getBool("Attack")) << "taking the transition consumes the trigger";

    frames(4, 0.125f); // the 0.5 s clip ends: back to Idle
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // These eight frames last a full second, long enough for a trigger that was still set to start
    // "Attack" again.
    frames(8, 0.125f);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "a second attack needs a second trigger";

    animator.setTrigger("Attack");
    frames(1, 0.125f);
    EXPECT_EQ(animator.currentStateName(), "Attack");
}

TEST_F(AnimatorFixture, OneTriggerTakesOneTransitionEvenWhenTheNextWantsItToo) {
    // "B" lasts 0.1 s and the frame 0.25 s, so the animator enters "B" and reaches its end in one
    // frame. A trigger that survived the first transition would carry it straight on to "C".
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Go", T::Trigger);
    c->addState("A", makeClip("a", 1, true));
    c->addState("B", makeClip("b", 0.1f, false));
    c->addState("C", makeClip("c", 1, true));
    c->addTransition("A", "B").whenTrigger("Go");
    // B is left at its end (within the same frame) only if "Go" is still set.
    c->addTransition("B", "C").whenTrigger("Go").atExitTime(1);
    animator.setController(resolved(c));
    animator.setTrigger("Go");
    animator.setTrigger("Go"); // setting twice is still one trigger
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "B");
    frames(4, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "B");
    // "B" has been resting at its end since the first frame. For a clip that does not loop, an
    // exit time already reached stays satisfied, so the new trigger is all that was lacking.
    animator.setTrigger("Go");
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "C");
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAPendingTrigger) {
    animator.setController(attackController());
    frames(1, 0.125f);
    animator.setTrigger("Attack");
    // Both calls come between two frames, so no transition is tested while the trigger is set. The
    // three frames that follow would show "Attack" if the reset had failed.
    animator.resetTrigger("Attack");
    frames(3, 0.125f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.getBool("Attack"));
}

TEST(Animator, ConditionsCompareEachKindOfParameter) {
    // One row tests one comparison. `start` must fail the condition, otherwise "From" is left
    // before the value under test is set. For "int less, below" the default 5 is not under 2, and
    // the 1 set later is. The "equal" rows pin down that Greater and Less are strict.
    struct Case {
        const char* what;
        T type;
        ConditionMode mode;
        float threshold;
        float start; // the parameter's default
        float set;   // the value set before the frame
        bool moves;
    } cases[] = {
        {"int greater, above", T::Int, ConditionMode::Greater, 2, 0, 3, true},
        {"int greater, equal", T::Int, ConditionMode::Greater, 2, 0, 2, false},
        {"int less, below", T::Int, ConditionMode::Less, 2, 5, 1, true},
        {"int less, equal", T::Int, ConditionMode::Less, 2, 5, 2, false},
        {"int equals, same", T::Int, ConditionMode::Equals, 1, 0, 1, true},
        {"int equals, other", T::Int, ConditionMode::Equals, 1, 0, 2, false},
        {"int not equal, other", T::Int, ConditionMode::NotEqual, 0, 0, 3, true},
        {"int not equal, same", T::Int, ConditionMode::NotEqual, 0, 0, 0, false},
        {"float greater, above", T::Float, ConditionMode::Greater, 0.5f, 0, 0.75f, true},
        {"float greater, equal", T::Float, ConditionMode::Greater, 0.5f, 0, 0.5f, false},
        {"float less, below", T::Float, ConditionMode::Less, 0.5f, 1, 0.25f, true},
        {"float less, equal", T::Float, ConditionMode::Less, 0.5f, 1, 0.5f, false},
        {"float equals", T::Float, ConditionMode::Equals, 0.5f, 0, 0.5f, true},
        {"float not equal, same", T::Float, ConditionMode::NotEqual, 0.5f, 0.5f, 0.5f, false},
        {"bool true, set", T::Bool, ConditionMode::IsTrue, 0, 0, 1, true},
        {"bool true, unset", T::Bool, ConditionMode::IsTrue, 0, 0, 0, false},
        {"bool false, cleared", T::Bool, ConditionMode::IsFalse, 0, 1, 0, true},
        {"bool false, still set", T::Bool, ConditionMode::IsFalse, 0, 1, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = std::make_shared<AnimatorController>();
        AnimatorParameter& p = c->addParameter("P", k.type);
        // The start value goes into all three defaults, so the table needs no column per type. For
        // a bool, anything other than 0 means true.
        p.defaultInt = static_cast<int>(k.start);
        p.defaultFloat = k.start;
        p.defaultBool = k.start != 0;
        c->addState("From", makeClip("from", 1, true));
        c->addState("To", makeClip("to", 1, true));
        c->addTransition("From", "To").when("P", k.mode, k.threshold);

        AnimRig rig;
        rig.animator.setController(resolved(c));
        rig.frames(1, 0.1f);
        // This frame runs on the default alone. A failed ASSERT returns from the whole test, so
        // the rows after a bad one are not run.
        ASSERT_EQ(rig.animator.currentStateName(), "From") << "the default value must not pass";
        // Only the setter that matches the declared type is called, since a mistyped set is
        // ignored and logged.
        if (k.type == T::Int) rig.animator.setInteger("P", static_cast<int>(k.set));
        if (k.type == T::Float) rig.animator.setFloat("P", k.set);
        if (k.type == T::Bool) rig.animator.setBool("P", k.set != 0);
        rig.frames(1, 0.1f);
        EXPECT_EQ(rig.animator.currentStateName(), k.moves ? "To" : "From");
    }
}

TEST_F(AnimatorFixture, IntParameterSwitchesStatesBothWays) {
    // The two conditions exclude each other: 1 leads to "Combat" and 0 leads back. As an int keeps
    // its value after a transition, overlapping conditions would make the states swap again and
    // again.
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("GameState", T::Int);
    c->addState("Run", makeClip("run", 1, true));
    c->addState("Combat", makeClip("combat", 1, true));
    c->addTransition("Run", "Combat").when("GameState", ConditionMode::Equals, 1);
    c->addTransition("Combat", "Run").when("GameState", ConditionMode::Equals, 0);
    animator.setController(resolved(c));

    frames(2, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Run");
    animator.setInteger("GameState", 1);
    EXPECT_EQ(animator.getInteger("GameState"), 1);
    frames(1, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Combat");
    EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5f) << "the new state plays the frame's time";
    frames(3, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Combat") << "an int condition is not consumed; it keeps holding";
    animator.setInteger("GameState", 0);
    frames(1, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "Run");
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAreIgnoredAndLoggedOnce) {
    animator.setController(attackController());
    // The capture must exist before the loop, as it is what the counts below read. Six calls are
    // made but two messages are expected, one for each distinct mistake.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator.setFloat("MoveSpeed", 2);
        animator.setInteger("Attack", 1);
    }
    EXPECT_EQ(log.count("\"MoveSpeed\" does not exist"), 1);
    EXPECT_EQ(log.count("\"Attack\" is of kind trigger, not int"), 1);
    // The reads come after the log counts, so whatever they might log cannot alter those. An int
    // written to a trigger leaves it unset, and a float that does not exist reads as 0.
    EXPECT_FALSE(animator.getBool("Attack"));
    EXPECT_EQ(animator.getFloat("MoveSpeed"), 0);
}

// ---- Any-state transitions ---------------------------------------------------------------------

std::shared_ptr<AnimatorController> hitController(bool hitRestartsHit = false) {
    // Returned unresolved, so callers pass it through `resolved` themselves. "Hit" can be entered
    // from any state and falls back to "Combat" at its end, whatever `GameState` holds.
    // `hitRestartsHit` decides whether the trigger may also restart "Hit" while it is playing.
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Hit", T::Trigger);
    c->addParameter("GameState", T::Int);
    c->addState("Run", makeClip("run", 1, true));
    c->addState("Combat", makeClip("combat", 1, true));
    c->addState("Hit", makeClip("hit", 1, false));
    c->addTransition("Run", "Combat").when("GameState", ConditionMode::Equals, 1);
    c->addTransition("Hit", "Combat").atExitTime(1);
    c->addAnyStateTransition("Hit").whenTrigger("Hit").allowToSelf(hitRestartsHit);
    return c;
}

TEST_F(AnimatorFixture, AnyStateTransitionLeavesEveryStateAndIsTestedFirst) {
    animator.setController(resolved(hitController()));
    frames(1, 0.25f);
    // Both ways out of "Run" become possible in the same frame, which makes the order of testing
    // matter.
    animator.setInteger("GameState", 1);
    animator.setTrigger("Hit");
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Hit") << "any-state transitions come before the state's own";

    // "Hit" stands at 0.25 after its first frame, so the third of these reaches 1.0 and moves on
    // to "Combat". The fourth plays there.
    frames(4, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Combat");
    animator.setTrigger("Hit");
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Hit") << "from a second state as well";
}

TEST(Animator, AnyStateRestartsItsOwnDestinationOnlyWhenAllowed) {
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "allowed" : "not allowed");
        AnimRig rig;
        rig.animator.setController(resolved(hitController(allow)));
        rig.animator.setTrigger("Hit");
        rig.frames(2, 0.25f); // in Hit, half way
        rig.animator.setTrigger("Hit");
        rig.frames(1, 0.25f);
        // The state name is "Hit" in either case, so the time tells them apart. Two frames brought
        // it to 0.5: a restart plays 0.25 from the beginning, while carrying on gives 0.75.
        EXPECT_EQ(rig.animator.currentStateName(), "Hit");
        EXPECT_NEAR(rig.animator.normalizedTime(), allow ? 0.25f : 0.75f, 1e-5f);
    }
}

// ---- Exit times --------------------------------------------------------------------------------

TEST_F(AnimatorFixture, LoopingExitTimeWaitsForTheNextPassOfItsPoint) {
    // In a looping state an exit time comes round once per loop: here at 0.5, 1.5, 2.5 and so on.
    // A condition that turns true at 0.75 has missed the first point and must wait for 1.5, even
    // though it holds in the frames between.
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Stop", T::Bool);
    c->addState("Run", makeClip("run", 1, true));
    c->addState("Stand", makeClip("stand", 1, true));
    c->addTransition("Run", "Stand").when("Stop", ConditionMode::IsTrue).atExitTime(0.5f);
    animator.setController(resolved(c));

    frames(3, 0.25f); // 0.75: past this loop's point
    animator.setBool("Stop", true);
    frames(2, 0.25f); // 1.25
    EXPECT_EQ(animator.currentStateName(), "Run");
    frames(1, 0.3f); // 1.25 → 1.55 passes 1.5: leaves there, 0.05 s into the next state
    EXPECT_EQ(animator.currentStateName(), "Stand");
    EXPECT_NEAR(animator.normalizedTime(), 0.05f, 1e-5f);
}

// ---- Events ------------------------------------------------------------------------------------

TEST(Animator, EventsFireOncePerPassAtTheRightFrame) {
    // One row plays one clip with a single event. Reaching the loop end exactly already counts as
    // the start of the next loop, so an event at 0 fires in frame 4 of 0.25 s and not in frame 5.
    // In the 0.2 s clip the event lies at 0.05, 0.25 and 0.45 s: the first 0.3 s frame passes two
    // of them, the second frame one.
    struct Case {
        const char* what;
        float length;
        bool loop;
        float eventTime;
        float frameSeconds;
        int frames;
        // Frame numbers begin at 1 because each row runs on its own engine. A number appears twice
        // when the event fires twice in that frame.
        std::vector<std::int64_t> firedInFrames;
        // Left empty, the state follows the clip's own `loop` flag. A value overrides it in either
        // direction, as the last two rows show.
        std::optional<bool> stateLoops = std::nullopt;
    } cases[] = {
        {"mid-clip, once per loop", 1, true, 0.3f, 0.25f, 8, {2, 6}},
        {"at 0: on entry and at each loop start", 1, true, 0, 0.25f, 8, {1, 4, 8}},
        {"at the loop end: once, not again at the start", 1, true, 1, 0.25f, 8, {4, 8}},
        {"a frame longer than the clip passes it twice", 0.2f, true, 0.05f, 0.3f, 2, {1, 1, 2}},
        {"a single clip fires once", 1, false, 0.5f, 0.25f, 12, {2}},
        {"a single clip's end event", 1, false, 1, 0.25f, 12, {4}},
        {"a frame passes the event and the loop wrap together", 1, true, 0.95f, 0.3f, 7, {4, 7}},
        {"a state may loop a single clip", 1, false, 0.5f, 0.25f, 8, {2, 6}, true},
        {"a state may play a looping clip once", 1, true, 0.5f, 0.25f, 8, {2}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto clip = makeClip("clip", k.length, k.loop);
        clip->addEvent(k.eventTime, "Step", "left");
        auto c = std::make_shared<AnimatorController>();
        c->addState("Play", clip).loopOverride = k.stateLoops;
        AnimRig rig;
        rig.recorder.listen({"Step"});
        rig.animator.setController(resolved(c));
        rig.frames(k.frames, k.frameSeconds);
        EXPECT_EQ(rig.recorder.framesOf("Step"), k.firedInFrames);
        // Guards the access to the first call: if nothing fired, the comparison above has already
        // reported it and the test goes on with the next row.
        if (!rig.recorder.calls.empty()) {
            EXPECT_EQ(rig.recorder.calls[0].argument, "left");
        }
    }
}

TEST_F(AnimatorFixture, HandlersSeeTheTimeOfTheirEvent) {
    // The frames end at 0.3, 0.6 and 0.9, none of them an event time. The recorder reads
    // `normalizedTime()` inside the handler, so 0.25 and 0.75 show that the animator's time is
    // moved to the event before the call rather than to the end of the frame.
    auto clip = makeClip("clip", 1, true);
    clip->addEvent(0.25f, "A");
    clip->addEvent(0.75f, "B");
    auto c = std::make_shared<AnimatorController>();
    c->addState("Play", clip);
    recorder.listen({"A", "B"});
    animator.setController(resolved(c));
    frames(1, 0.3f);
    frames(1, 0.3f);
    frames(1, 0.3f);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_FLOAT_EQ(recorder.calls[0].normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(recorder.calls[1].normalizedTime, 0.75f);
}

TEST_F(AnimatorFixture, EventsReachOnlyEnabledComponentsOfTheAnimatorsObject) {
    // Four frames of 0.25 s play the 0.5 s clip twice, so each event is passed two times. The one
    // without a handler is still logged only once.
    auto clip = makeClip("clip", 0.5f, true);
    clip->addEvent(0.1f, "OnMadeDamage");
    clip->addEvent(0.2f, "Nobody");
    auto c = std::make_shared<AnimatorController>();
    c->addState("Attack", clip);

    // Two recorders on the same object must both be called, so delivery does not stop at the first
    // component that has the method. The child's recorder shows that events do not travel down the
    // hierarchy.
    EventRecorder& second = model.addComponent<EventRecorder>();
    EventRecorder& switchedOff = model.addComponent<EventRecorder>();
    SceneObject& child = engine.createObject("Child", &model);
    EventRecorder& onChild = child.addComponent<EventRecorder>();
    for (EventRecorder* r : {&recorder, &second, &switchedOff, &onChild})
        r->listen({"OnMadeDamage"});
    switchedOff.setEnabled(false);

    LogCapture log;
    animator.setController(resolved(c));
    frames(4, 0.25f); // two loops
    EXPECT_EQ(recorder.count("OnMadeDamage"), 2);
    EXPECT_EQ(second.count("OnMadeDamage"), 2);
    EXPECT_EQ(switchedOff.count("OnMadeDamage"), 0);
    EXPECT_EQ(onChild.count("OnMadeDamage"), 0);
    EXPECT_EQ(log.count("\"Nobody\" has no handler"), 1);
}

// ---- Leaving a state ---------------------------------------------------------------------------

TEST_F(AnimatorFixture, StateLeftAtItsExitTimeFiresNoLaterEvents) {
    // Frame 1 ends at 0.3 and fires "Early". Frame 2 would end at 0.6, but "A" is left at 0.5, and
    // the remaining 0.1 goes to "B", whose event at 0 fires in that same frame.
    auto a = makeClip("a", 1, false);
    a->addEvent(0.25f, "Early");
    a->addEvent(0.75f, "Late");
    auto b = makeClip("b", 1, true);
    b->addEvent(0, "Enter");
    auto c = std::make_shared<AnimatorController>();
    c->addState("A", a);
    c->addState("B", b);
    c->addTransition("A", "B").atExitTime(0.5f);
    recorder.listen({"Early", "Late", "Enter"});
    animator.setController(resolved(c));

    frames(2, 0.3f); // 0.6 in one go: A is left at 0.5, B plays the remaining 0.1
    EXPECT_EQ(animator.currentStateName(), "B");
    EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(recorder.framesOf("Early"), std::vector<std::int64_t>{1});
    EXPECT_EQ(recorder.framesOf("Enter"), std::vector<std::int64_t>{2});
    // These frames take "B" to 1.3, past its loop end, where "Enter" fires again. That is why its
    // frame list is compared before them. They also run well beyond the point where "Late" would
    // have fired had "A" kept playing.
    frames(4, 0.3f);
    EXPECT_EQ(recorder.count("Late"), 0);
}

TEST_F(AnimatorFixture, TriggeredTransitionLeavesBeforeTheFramePlays) {
    // "A" stands at 0.25 when the trigger is set, and another 0.3 would take it past "Mid" at 0.5.
    // No event fires because transitions that are already possible are taken before time advances,
    // so the whole frame goes to "B".
    auto a = makeClip("a", 1, true);
    a->addEvent(0.5f, "Mid");
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Go", T::Trigger);
    c->addState("A", a);
    c->addState("B", makeClip("b", 1, true));
    c->addTransition("A", "B").whenTrigger("Go");
    recorder.listen({"Mid"});
    animator.setController(resolved(c));
    frames(1, 0.25f);
    animator.setTrigger("Go");
    frames(1, 0.3f);
    EXPECT_EQ(animator.currentStateName(), "B");
    EXPECT_EQ(recorder.count("Mid"), 0);
}

TEST_F(AnimatorFixture, TriggerSetByAHandlerLeavesAtThatEvent) {
    // Both events lie within a single 0.3 s frame. Transitions are tested again after the handler
    // of "Strike" has run, so "A" is left at 0.1 and "After" at 0.25 is not reached.
    auto a = makeClip("a", 1, false);
    a->addEvent(0.1f, "Strike");
    a->addEvent(0.25f, "After");
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Go", T::Trigger);
    c->addState("A", a);
    c->addState("B", makeClip("b", 1, true));
    c->addTransition("A", "B").whenTrigger("Go");
    // The recorder stores the call before it runs this callback, so "Strike" is counted even
    // though its handler causes the state to be left.
    recorder.listen({"Strike", "After"}, [this](const std::string& name) {
        if (name == "Strike") animator.setTrigger("Go");
    });
    animator.setController(resolved(c));

    frames(1, 0.3f);
    EXPECT_EQ(animator.currentStateName(), "B");
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-5f) << "B plays what is left after the event";
    EXPECT_EQ(recorder.count("Strike"), 1);
    EXPECT_EQ(recorder.count("After"), 0);
    EXPECT_FALSE(animator.getBool("Go"));
}

// ---- Speed and switching off ------------------------------------------------------------------

TEST(Animator, SpeedScalesStateTimeAndEvents) {
    // The three speeds multiply. Four frames of 0.125 s make 0.5 s, and the event lies at 0.6. At
    // speed 2 the time after frame 3 is 0.75, so it fires there. At 1.5 frame 3 ends at 0.5625 and
    // frame 4 at 0.75, so it fires one frame later.
    struct Case {
        const char* what;
        float animatorSpeed;
        float stateSpeed;
        float moveSpeed; // the speed parameter
        float normalizedAfterFourFrames;
        std::vector<std::int64_t> eventFrames;
    } cases[] = {
        {"normal", 1, 1, 1, 0.5f, {}},
        {"animator speed 2", 2, 1, 1, 1.0f, {3}},
        {"animator speed 0.5", 0.5f, 1, 1, 0.25f, {}},
        {"state speed 2", 1, 2, 1, 1.0f, {3}},
        {"speed parameter 1.5", 1, 1, 1.5f, 0.75f, {4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto clip = makeClip("clip", 1, true);
        clip->addEvent(0.6f, "Step");
        auto c = std::make_shared<AnimatorController>();
        c->addParameter("MoveSpeed", T::Float).defaultFloat = 1;
        c->addState("Run", clip, k.stateSpeed).speedParameter = "MoveSpeed";
        AnimRig rig;
        rig.recorder.listen({"Step"});
        rig.animator.setController(resolved(c));
        rig.animator.speed = k.animatorSpeed;
        rig.animator.setFloat("MoveSpeed", k.moveSpeed);
        rig.frames(4, 0.125f);
        // At speed 2 the looping clip has just completed a loop and the expected time is 1.0, not
        // 0: `normalizedTime()` keeps counting across loops instead of wrapping.
        EXPECT_NEAR(rig.animator.normalizedTime(), k.normalizedAfterFourFrames, 1e-5f);
        EXPECT_EQ(rig.recorder.framesOf("Step"), k.eventFrames);
    }
}

/// A looping clip that moves child "Body" along x, with an event at 0.
std::shared_ptr<const AnimatorController> movingController() {
    // The curve moves "Body" 4 units in 1 s, so a frame of 0.25 s puts it at x = 1. The event at 0
    // fires in the first frame that really plays, which lets tests tell a frozen animator from a
    // running one.
    auto clip = makeClip("move", 1, true);
    clip->addCurve("Body", CurveProperty::LocalPosition).key(0, {0, 0, 0}).key(1, {4, 0, 0});
    clip->addEvent(0, "Start");
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Go", T::Trigger);
    c->addState("Move", clip);
    c->addState("Other", makeClip("other", 1, true));
    c->addTransition("Move", "Other").whenTrigger("Go");
    return resolved(c);
}

TEST_F(AnimatorFixture, SpeedZeroFreezesUntilResumed) {
    SceneObject& body = engine.createObject("Body", &model);
    recorder.listen({"Start"});
    animator.setController(movingController());
    // Speed 0 is set before the first frame, so even entering the state is held back: its event at
    // 0 does not fire and the pending trigger is not tested. The first frame at speed 1 then takes
    // the transition.
    animator.speed = 0;
    animator.setTrigger("Go");
    frames(3, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Move");
    EXPECT_EQ(animator.normalizedTime(), 0);
    EXPECT_EQ(recorder.count("Start"), 0);
    EXPECT_EQ(body.transform().localPosition().x, 0);
    EXPECT_TRUE(animator.getBool("Go")) << "the trigger waits for the animation to resume";

    animator.speed = 1;
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Other");
}

TEST_F(AnimatorFixture, DisabledAnimatorDoesNothingAndKeepsItsState) {
    SceneObject& body = engine.createObject("Body", &model);
    recorder.listen({"Start"});
    animator.setController(movingController());
    frames(1, 0.25f);
    ASSERT_FLOAT_EQ(body.transform().localPosition().x, 1);
    ASSERT_EQ(recorder.count("Start"), 1);

    animator.setEnabled(false);
    // 9 lies outside the 0 to 4 range of the curve, so a pose written by mistake would be noticed
    // at any point of the clip.
    body.transform().setLocalPosition({9, 0, 0});
    animator.setTrigger("Go");
    // Eight frames last two full loops, which would have fired "Start" twice more if time had gone
    // on. The time must still read 0.25 afterwards.
    frames(8, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Move");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    EXPECT_EQ(recorder.count("Start"), 1);
    EXPECT_EQ(body.transform().localPosition().x, 9) << "no pose is written while disabled";

    animator.setEnabled(true);
    frames(1, 0.25f);
    EXPECT_EQ(animator.currentStateName(), "Other") << "parameters survive the switch-off";
}

// ---- Poses -------------------------------------------------------------------------------------

void expectRotation(const Quat& actual, const Vec3& euler) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions the result is the cosine of half the angle between them, so a
    // tolerance of 1e-5 allows about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(actual, eulerToQuat(euler))), 1.0f, 1e-5f)
        << "expected Euler " << euler.x << "," << euler.y << "," << euler.z;
}

TEST(Animator, KeyframesInterpolateOnChildrenByPath) {
    // Expected local values after `frames` steps of 0.25 s. At 0.75 s the arm is halfway between
    // its keys at 0.5 and 1, which gives {2, 2, 0}. After six frames, 1.5 s, the single clip stays
    // on its last keys while the looping one is back at 0.5.
    struct Case {
        const char* what;
        bool loop;
        int frames; // of 0.25 s
        Vec3 armPosition;
        float armYaw;
        float bodyScale;
        float handRoll;
        float spinYaw;
    } cases[] = {
        {"a quarter in", false, 1, {1, 0, 0}, 22.5f, 1.5f, 22.5f, 67.5f},
        {"past the middle key", false, 3, {2, 2, 0}, 67.5f, 2.5f, 67.5f, 202.5f},
        {"a single clip holds its last pose", false, 6, {2, 4, 0}, 90, 3, 90, 270},
        {"a looping clip starts again", true, 6, {2, 0, 0}, 45, 2, 45, 135},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto clip = makeClip("pose", 1, k.loop);
        clip->addCurve("Body/Arm", CurveProperty::LocalPosition)
            .key(0, {0, 0, 0})
            .key(0.5f, {2, 0, 0})
            .key(1, {2, 4, 0});
        clip->addCurve("Body/Arm", CurveProperty::LocalEulerAngles).key(0, {0, 0, 0}).key(1, {0, 90, 0});
        clip->addCurve("Body", CurveProperty::LocalScale).key(0, {1, 1, 1}).key(1, {3, 3, 3});
        clip->addCurve("Body/Arm/Hand", CurveProperty::LocalRotation)
            .key(0, identityQuat())
            .key(1, eulerToQuat({0, 0, 90}));
        // Euler keys turn the long way when asked to; a quaternion would take the short arc.
        clip->addCurve("Spin", CurveProperty::LocalEulerAngles).key(0, {0, 0, 0}).key(1, {0, 270, 0});
        auto c = std::make_shared<AnimatorController>();
        c->addState("Pose", clip);

        AnimRig rig;
        // The names and nesting must match the curve paths, which start below the animator's
        // object: "Body/Arm/Hand" is found through `model`, then one child per part.
        SceneObject& body = rig.engine.createObject("Body", &rig.model);
        SceneObject& arm = rig.engine.createObject("Arm", &body);
        SceneObject& hand = rig.engine.createObject("Hand", &arm);
        SceneObject& spin = rig.engine.createObject("Spin", &rig.model);
        rig.animator.setController(resolved(c));
        rig.frames(k.frames, 0.25f);

        const Vec3 p = arm.transform().localPosition();
        EXPECT_NEAR(p.x, k.armPosition.x, 1e-5f);
        EXPECT_NEAR(p.y, k.armPosition.y, 1e-5f);
        expectRotation(arm.transform().localRotation(), {0, k.armYaw, 0});
        EXPECT_NEAR(body.transform().localScale().y, k.bodyScale, 1e-5f);
        expectRotation(hand.transform().localRotation(), {0, 0, k.handRoll});
        // The check that tells Euler keys from a quaternion blend: a quarter of the way to 270
        // degrees is 67.5, whereas the short arc would stand at -22.5.
        expectRotation(spin.transform().localRotation(), {0, k.spinYaw, 0});
    }
}

TEST_F(AnimatorFixture, MissingChildPathIsLoggedOnceAndSkipped) {
    auto clip = makeClip("clip", 1, true);
    // The curve that cannot be found comes first, so the test also shows that skipping it does not
    // stop the next one from playing.
    clip->addCurve("Body/Missing", CurveProperty::LocalPosition).key(0, {5, 5, 5});
    clip->addCurve("Body", CurveProperty::LocalPosition).key(0, {0, 0, 0}).key(1, {4, 0, 0});
    auto c = std::make_shared<AnimatorController>();
    c->addState("Play", clip);
    SceneObject& body = engine.createObject("Body", &model);

    LogCapture log;
    animator.setController(resolved(c));
    frames(3, 0.25f);
    // Looking the paths up again must neither log the missing one a second time nor restart the
    // clip. Time goes on from 0.75 to 1.0, which gives x = 0, while a restart would give 0.25 and
    // x = 1.
    animator.rebind();
    frames(1, 0.25f);
    EXPECT_EQ(log.count("\"Body/Missing\" not found"), 1);
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, 0) << "1.0 wraps to the loop start";
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, 1);
}

TEST_F(AnimatorFixture, CrossfadeBlendsFromThePoseItLeftWithoutBreakingEvents) {
    auto a = makeClip("a", 1, true);
    // A curve with a single key holds its value, so "A" stays at 0 and "B" at 10, and x shows the
    // weight of the blend directly. One frame of 0.25 is half of the 0.5 fade and gives 5. The
    // second completes it and gives 10.
    a->addCurve("Body", CurveProperty::LocalPosition).key(0, {0, 0, 0});
    a->addEvent(0.75f, "FromA");
    auto b = makeClip("b", 1, true);
    b->addCurve("Body", CurveProperty::LocalPosition).key(0, {10, 0, 0});
    b->addEvent(0.1f, "FromB");
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("Go", T::Trigger);
    c->addState("A", a);
    c->addState("B", b);
    c->addTransition("A", "B").whenTrigger("Go").crossfade(0.5f);
    SceneObject& body = engine.createObject("Body", &model);
    recorder.listen({"FromA", "FromB"});
    animator.setController(resolved(c));

    frames(1, 0.25f);
    animator.setTrigger("Go");
    frames(1, 0.25f);
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, 5);
    EXPECT_EQ(recorder.count("FromB"), 1) << "the new state's events fire during the fade";
    frames(1, 0.25f);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_FLOAT_EQ(body.transform().localPosition().x, 10);
    // Had "A" gone on running behind the fade, it would have reached its event at 0.75 by now.
    // Only its pose takes part in the blend.
    frames(4, 0.25f);
    EXPECT_EQ(recorder.count("FromA"), 0);
}

// ---- Playing by name ---------------------------------------------------------------------------

TEST_F(AnimatorFixture, PlayJumpsToAStateByName) {
    auto victory = makeClip("victory", 1, false);
    victory->addEvent(0, "Cheer");
    auto c = std::make_shared<AnimatorController>();
    c->addState("Idle", makeClip("idle", 1, true));
    c->addState("Victory", victory);
    recorder.listen({"Cheer"});
    animator.setController(resolved(c));
    frames(1, 0.25f);

    // `play` takes effect at once, before any frame runs, but the event at 0 waits for the next
    // frame to fire.
    animator.play("Victory");
    EXPECT_EQ(animator.currentStateName(), "Victory");
    EXPECT_EQ(animator.normalizedTime(), 0);
    frames(2, 0.25f);
    EXPECT_EQ(recorder.count("Cheer"), 1);

    // Playing the current state again moves its time to the given point. Only events from there on
    // can fire, so the one at 0 is passed over.
    animator.play("Victory", 0.5f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    frames(1, 0.25f);
    EXPECT_EQ(recorder.count("Cheer"), 1) << "starting past an event skips it";

    LogCapture log;
    // An unknown name leaves the current state untouched, and repeating it adds no second message.
    animator.play("Dance");
    animator.play("Dance");
    EXPECT_EQ(animator.currentStateName(), "Victory");
    EXPECT_EQ(log.count("no state \"Dance\""), 1);
}

TEST_F(AnimatorFixture, UnresolvedControllerIsRefused) {
    auto c = std::make_shared<AnimatorController>();
    // The controller goes to the animator without passing through `resolved`, the step the other
    // tests take. It is turned down with a log message, leaving the animator with no controller
    // and an empty state name, and frames must still run in that condition.
    c->addState("Idle");
    LogCapture log;
    animator.setController(c);
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_TRUE(log.contains("never resolved"));
    frames(1, 0.25f); // and nothing breaks
    EXPECT_EQ(animator.currentStateName(), "");
}

} // namespace
} // namespace wm::testing_anim
